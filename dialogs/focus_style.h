#pragma once
// The look of the keyboard focus in the dialogs: a solid two-pixel ring in
// the palette's highlight colour round the control that has the focus,
// where the stock style draws a faint grey one. As in the stock style, it
// shows once the keyboard has moved the focus, not after a mouse click.

#include <QProxyStyle>

class QApplication;

namespace velanor {

class focus_style : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

inline constexpr int focus_ring_width = 2;

// Puts the ring on every window of the program; called once, at start.
void use_focus_style(QApplication& app);

} // namespace velanor

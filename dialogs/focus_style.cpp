#include "dialogs/focus_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace velanor {

namespace {

bool keyboard_focus(const QStyleOption* option)
{
    return (option->state & QStyle::State_HasFocus) && (option->state & QStyle::State_KeyboardFocusChange);
}

void draw_ring(QPainter* painter, const QStyleOption* option, QRectF around)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(option->palette.color(QPalette::Highlight), focus_ring_width));
    painter->setBrush(Qt::NoBrush);
    const qreal inset = focus_ring_width / 2.0;
    painter->drawRoundedRect(around.adjusted(inset, inset, -inset, -inset), 3.0, 3.0);
    painter->restore();
}

} // namespace

void focus_style::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    switch (element) {
    case PE_FrameFocusRect: // round the caption of a check box or an option button
        if (option->state & State_KeyboardFocusChange)
            draw_ring(painter, option, QRectF(option->rect).adjusted(-1, 0, 1, 0));
        return;
    case PE_PanelLineEdit: // a text box, such as a colour swatch, over its own frame
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (keyboard_focus(option))
            draw_ring(painter, option, QRectF(option->rect));
        return;
    default: QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

// A push button draws its focus into its own bevel, not as a focus frame.
void focus_style::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButtonBevel && keyboard_focus(option))
        draw_ring(painter, option, QRectF(option->rect));
}

void use_focus_style(QApplication& app)
{
    // The proxy takes the style the platform would have chosen.
    app.setStyle(new focus_style(QStyleFactory::create(app.style()->name())));
}

} // namespace velanor

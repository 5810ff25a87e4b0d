#pragma once
// A one-line label that keeps to its column: a text too long for its width
// is drawn cut, ending in an ellipsis, and the whole text is shown in a
// tooltip. text() and what a screen reader reads stay the whole text. The
// text is always plain: it comes from the player or the store.

#include <QLabel>

namespace velanor {

class elided_label : public QLabel {
    Q_OBJECT
public:
    explicit elided_label(QWidget* parent);

    // Whether the text is wider than the label, so that it is drawn cut.
    bool is_cut() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect text_area() const;
};

} // namespace velanor

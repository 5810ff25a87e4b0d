#include "dialogs/elided_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace velanor {

elided_label::elided_label(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

QRect elided_label::text_area() const
{
    // A QLabel's margin lies inside its contentsRect, so it is taken off separately.
    const int m = margin();
    return contentsRect().adjusted(m, m, -m, -m);
}

bool elided_label::is_cut() const
{
    return fontMetrics().horizontalAdvance(text()) > text_area().width();
}

void elided_label::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = text_area();
    // A text that fits comes back from elidedText unchanged.
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shown, foregroundRole());
}

bool elided_label::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QLabel::event(event);
    if (is_cut()) {
        // A tooltip reads markup on its own; escaped, the text is shown
        // exactly as typed, and on one line, as the label would show it.
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip =
            QStringLiteral("<p style=\"white-space:pre\">") + text().toHtmlEscaped() + QStringLiteral("</p>");
        QToolTip::showText(help->globalPos(), tip, this, text_area());
    } else {
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}

} // namespace velanor

/*
 * Helpers that work from the geometry controls already have, so the controls must be placed and
 * sized first.
 */
#include "dialogs/dialog_layout.h"

#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace velanor {

void lower_contents(QWidget* dialog, int by)
{
    for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->move(child->x(), child->y() + by);
}

QSize size_around_contents(const QWidget* dialog, int margin)
{
    QRect contents;
    // A child window's geometry is in screen coordinates, so it would distort the union.
    for (const QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            contents = contents.united(child->geometry());
    // QRect::right() is x + width - 1: a child at 10, 90 wide, gives 99, and a margin of 10 makes
    // 110.
    return {contents.right() + 1 + margin, contents.bottom() + 1 + margin};
}

int balanced_wrap_width(const QLabel* label, int max_width)
{
    const int height = label->heightForWidth(max_width);
    int narrow = 1, wide = max_width;
    // Binary search, relying on height not growing with width; wide keeps meeting the height limit
    // throughout.
    while (narrow < wide) {
        const int middle = (narrow + wide) / 2;
        if (label->heightForWidth(middle) <= height)
            wide = middle;
        else
            narrow = middle + 1;
    }
    return wide;
}

void place_caption_before(QLabel* caption, const QWidget* box)
{
    const int width = caption->sizeHint().width();
    caption->setGeometry(box->x() - caption_gap - width, box->y(), width, box->height());
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace velanor

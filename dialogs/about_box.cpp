/*
 * Builds the About message box on the heap and returns it unshown, with its text, icon and single
 * button set.
 */
#include "dialogs/about_box.h"

#include "assets/card_art.h"

#include <QIcon>
#include <QMessageBox>

namespace velanor {

QMessageBox* make_about_box(QWidget* parent)
{
    auto* box = new QMessageBox(parent);
    box->setObjectName(QStringLiteral("aboutBox"));
    // Closing the box frees it, so a caller must not use the returned pointer after that.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(QStringLiteral("About Velanor"));
    box->setIconPixmap(art::program_icon().pixmap(96, 96));
    box->setTextFormat(Qt::PlainText);
    // VELANOR_VERSION must expand to a string literal, since QStringLiteral cannot take a
    // variable.
    box->setText(QStringLiteral("Velanor %1").arg(QStringLiteral(VELANOR_VERSION)));
    box->setInformativeText(
        QStringLiteral("A patience card game for the Linux desktop: a pack of 100 cards, "
                       "ten columns, the tablet and four ace piles built twice per rank.\n\n"
                       "Licence: proprietary. Copyright \u00a9 the Velanor developers; "
                       "all rights reserved.\n\nhttps://velanor.example.org"));
    box->setStandardButtons(QMessageBox::Ok);
    return box;
}

} // namespace velanor

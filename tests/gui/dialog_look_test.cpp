// How the dialogs look, read from what they draw: frame titles clear of the
// top edge, no empty band, the win dialog's caption beside its box and its
// high-score line wrapped evenly, a focus marker that can be seen, and long
// best-score texts kept to their columns.

#include "dialogs/art_picture.h"
#include "dialogs/dialog_flow.h"
#include "dialogs/frm_best_score.h"
#include "dialogs/frm_features.h"
#include "dialogs/frm_you_win.h"
#include "gui/dialog_fixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace velanor {
namespace {

bool is_text(QRgb p)
{
    return qGray(p) < 110;
}

// The box round the dark ink within a region of an image.
QRect ink_box(const QImage& image, QRect within = {})
{
    if (within.isNull())
        within = image.rect();
    QRect box;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (is_text(image.pixel(x, y)))
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

// The lines of text in an image: each band of rows holding ink, with the
// width of its ink.
std::vector<int> line_widths(const QImage& image)
{
    std::vector<int> widths;
    int band_top = -1;
    for (int y = 0; y <= image.height(); ++y) {
        const bool inked = y < image.height() && !ink_box(image, QRect(0, y, image.width(), 1)).isNull();
        if (inked && band_top < 0)
            band_top = y;
        if (!inked && band_top >= 0) {
            widths.push_back(ink_box(image, QRect(0, band_top, image.width(), y - band_top)).width());
            band_top = -1;
        }
    }
    return widths;
}

class DialogLook : public testing::dialog_test {
protected:
    frmyouwin* open_win_dialog()
    {
        current().set_score(120);
        current().new_high_score_place = 2;
        window().set_main_enabled(false);
        auto* dialog = show_win_dialog(window(), store());
        dialog->txtYourName->setText(QStringLiteral("Mona Rae"));
        return dialog;
    }
};

TEST_F(DialogLook, TheNameCaptionStandsBesideItsBoxLevelWithItsText)
{
    frmyouwin* dialog = open_win_dialog();
    dialog->txtYourName->setReadOnly(true); // no text cursor in the picture
    const QImage frame = dialog->Frame1->grab().toImage();
    const QRect box = dialog->txtYourName->geometry();
    // The caption's ink, left of the box on the box's rows.
    const QRect caption = ink_box(frame,
                                  QRect(dialog->imgLogo->geometry().right() + 1, box.top(),
                                        box.left() - dialog->imgLogo->geometry().right() - 1, box.height()));
    ASSERT_FALSE(caption.isNull());
    EXPECT_GE(box.left() - caption.right(), 4) << "the caption runs into its box";
    // The name's ink inside the box, clear of the box's border.
    const QRect name = ink_box(frame, box.adjusted(3, 3, -3, -3));
    ASSERT_FALSE(name.isNull());
    // Neither text reaches below its line or above its capitals.
    EXPECT_LE(std::abs(caption.bottom() - name.bottom()), 1) << "the two texts stand on different lines";
    EXPECT_LE(std::abs(caption.top() - name.top()), 1);
}

TEST_F(DialogLook, TheHighScoreLineWrapsIntoTwoEvenLines)
{
    frmyouwin* dialog = open_win_dialog();
    ASSERT_TRUE(dialog->lblNewHighScore->isVisible());
    const std::vector<int> widths = line_widths(dialog->lblNewHighScore->grab().toImage());
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_GE(std::min(widths[0], widths[1]) * 10, std::max(widths[0], widths[1]) * 6)
        << "one line holds a word left alone: " << widths[0] << " and " << widths[1];
    // Clear of the logo and inside the frame.
    EXPECT_GT(dialog->lblNewHighScore->x(), dialog->imgLogo->geometry().right());
    EXPECT_LE(dialog->lblNewHighScore->geometry().right(), dialog->Frame1->width());
}

TEST_F(DialogLook, FrameTitlesKeepClearOfTheTopEdgeAndNoEmptyBandIsLeft)
{
    frmFeatures* settings = show_settings(window(), store());
    frmBestScore* scores = show_best_scores(window(), store());
    for (QDialog* dialog : std::initializer_list<QDialog*>{settings, scores}) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        const QImage image = dialog->grab().toImage();
        const QRect title = ink_box(image, QRect(0, 0, image.width() / 3, 30));
        ASSERT_FALSE(title.isNull());
        EXPECT_GE(title.top(), 6) << "the frame's title touches the top edge";
        const QRect controls = dialog->childrenRect();
        EXPECT_LE(dialog->height() - 1 - controls.bottom(), 14) << "an empty band below the controls";
        EXPECT_GE(dialog->height() - 1 - controls.bottom(), 6);
        EXPECT_LE(dialog->width() - 1 - controls.right(), 14);
    }
}

// Each kind of control the keyboard reaches in the settings dialog shows
// the focus as a ring in the highlight colour.
TEST_F(DialogLook, TheKeyboardFocusIsMarkedByAVisibleRing)
{
    frmFeatures* dialog = show_settings(window(), store());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    // The chosen back's button is the one the Tab key reaches among the six.
    const QColor ring = dialog->palette().color(QPalette::Highlight);
    auto is_ring = [&](QRgb p) {
        return std::abs(qRed(p) - ring.red()) < 20 && std::abs(qGreen(p) - ring.green()) < 20 &&
            std::abs(qBlue(p) - ring.blue()) < 20;
    };
    for (QWidget* control :
         std::initializer_list<QWidget*>{dialog->cmdOk, dialog->chkScaleCards, dialog->optCardBack[0]}) {
        SCOPED_TRACE(control->objectName().toStdString());
        for (int presses = 0; presses < 30 && !control->hasFocus(); ++presses)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(control->hasFocus()) << "the Tab key never reaches it";
        const QImage image = control->grab().toImage();
        int ringed = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ringed += is_ring(image.pixel(x, y)) ? 1 : 0;
        // A ring two pixels wide round the caption at the least.
        EXPECT_GT(ringed, 2 * (image.width() / 3 + image.height()));
    }
}

// A long name, date or figure keeps to its column, drawn cut with the
// whole text in its tooltip and for the screen reader; a short one is
// drawn whole, with no tooltip.
TEST_F(DialogLook, LongTextsInTheBestScoresAreCutToTheirColumns)
{
    const QString name = QStringLiteral("Maximiliana Wolkenstein-Trostburg the Third of Velden <b>");
    const QString date = QStringLiteral("Wednesday, 18 December 2026 21:40:11");
    const QString played = QStringLiteral("123456789012345678901234567890");
    set(keys::high_score(1), "187");
    set(keys::high_score_name(1), name.toStdString());
    set(keys::high_score_date(1), date.toStdString());
    set(keys::high_score_name(2), "Ann");
    set("games played", played.toStdString());
    frmBestScore* dialog = show_best_scores(window(), store());
    const QImage image = dialog->grab().toImage();
    const auto place = [&](const QWidget* widget) {
        return QRect(widget->mapTo(dialog, QPoint(0, 0)), widget->size());
    };
    // The ink of a label's row from its left edge up to `right`.
    const auto ink_up_to = [&](const QWidget* label, int right) {
        const QRect at = place(label);
        return ink_box(image, QRect(at.left(), at.top(), right - at.left(), at.height()));
    };

    const int date_left = place(dialog->lblHighScoreDate[1]).left();
    EXPECT_LE(ink_up_to(dialog->lblHighScoreName[1], date_left).right(), date_left - 4)
        << "the name runs into the date";
    const int frame_right = place(dialog->Frame1).right();
    EXPECT_LE(ink_up_to(dialog->lblHighScoreDate[1], frame_right).right(), frame_right - 4)
        << "the date runs into the frame";
    const int button_left = dialog->cmdClearScore->x();
    EXPECT_LE(ink_up_to(dialog->lblGamesPlayed, button_left).right(), button_left - 4)
        << "the figure runs into the button";

    const struct {
        elided_label* label;
        QString text;
        bool cut;
    } shown[] = {{dialog->lblHighScoreName[1], name, true},
                 {dialog->lblHighScoreDate[1], date, true},
                 {dialog->lblGamesPlayed, played, true},
                 {dialog->lblHighScoreName[2], QStringLiteral("Ann"), false}};
    for (const auto& s : shown) {
        SCOPED_TRACE(s.text.toStdString());
        const QFontMetrics metrics(s.label->font());
        const QRect ink = ink_box(s.label->grab().toImage());
        const int drawn = ink.width();
        if (s.cut) {
            EXPECT_LT(drawn,
                      metrics.horizontalAdvance(s.text) - metrics.horizontalAdvance(QStringLiteral("xx")));
            EXPECT_LT(ink.right(), s.label->width() - 2) << "cut through a letter at the column's edge";
        } else
            EXPECT_GE(drawn,
                      metrics.horizontalAdvance(s.text) - metrics.horizontalAdvance(QStringLiteral("x")));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(s.label)->text(QAccessible::Name), s.text);

        const QPoint middle = s.label->rect().center();
        QHelpEvent ask(QEvent::ToolTip, middle, s.label->mapToGlobal(middle));
        QApplication::sendEvent(s.label, &ask);
        QTextDocument tip;
        tip.setHtml(QToolTip::text());
        if (s.cut) {
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_EQ(tip.toPlainText(), s.text) << "the tooltip does not show the text as typed";
            const QWidget* shown_tip = nullptr;
            for (const QWidget* top : QApplication::topLevelWidgets())
                if (top->inherits("QTipLabel") && top->isVisible())
                    shown_tip = top;
            ASSERT_NE(shown_tip, nullptr);
            EXPECT_LT(shown_tip->height(), 2 * metrics.lineSpacing()) << "the tooltip wraps the text";
        } else {
            EXPECT_FALSE(ask.isAccepted()) << "a text shown whole has a tooltip";
            EXPECT_NE(tip.toPlainText(), s.text);
        }
    }
    QToolTip::hideText();
}

} // namespace
} // namespace velanor

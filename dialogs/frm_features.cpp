/*
 * Lets the player choose a card back, two colours and three options, and carries them between the
 * store and the main window. The constructor builds and connects the controls, fixes the size,
 * then fills them from the store. Card backs and check boxes change nothing outside the dialog
 * until OK, which saves and applies them through save_choices(). A picked colour instead goes to
 * the store at once and reaches the main window with OK, so Cancel does not take it back. The
 * picker answers through a callback, and `picking_` keeps the two swatches from having more than
 * one open.
 */
#include "dialogs/frm_features.h"

#include "dialogs/art_picture.h"
#include "dialogs/colors.h"
#include "dialogs/dialog_layout.h"
#include "engine/failure.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace velanor {

namespace {

// Widens a control whose caption the installed fonts would cut off.
template <class Widget>
Widget* fit_caption(Widget* widget)
{
    // Takes the larger of the two sizes in each direction, so a control never shrinks below its
    // design.
    widget->resize(widget->size().expandedTo(widget->sizeHint()));
    return widget;
}

} // namespace

// --- the colour swatch ------------------------------------------------------

color_swatch::color_swatch(QWidget* parent) : QLineEdit(parent)
{
    setAutoFillBackground(true);
}

void color_swatch::set_color(std::int32_t color)
{
    color_ = color;
    QPalette p = palette();
    p.setColor(QPalette::Base, from_color_value(color));
    // Text in the same colour as the base stays invisible, so typed characters do not show on the
    // swatch.
    p.setColor(QPalette::Text, from_color_value(color));
    setPalette(p);
}

void color_swatch::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    // The widget that was pressed also gets the release, wherever it happens; dragging off the
    // swatch before letting go therefore counts as no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

// --- the dialog -----------------------------------------------------------------

frmFeatures::frmFeatures(main_window_link& main, settings_store& store, color_picker pick)
    : modeless_dialog(main.main_widget(), fixed_dialog_flags()),
      main_(main),
      store_(store),
      pick_(std::move(pick))
{
    setObjectName(QStringLiteral("frmFeatures"));
    setWindowTitle(QStringLiteral("Select Settings"));
    build_card_backs();
    build_colors();
    build_options();
    // The frame's title clear of the top edge, and an even margin round the
    // controls, with no empty band below them.
    lower_contents(this, frame_title_margin);
    setFixedSize(size_around_contents(this));
    // Needs the controls built above. Filling a swatch through set_color() emits neither clicked
    // nor textEdited, so loading opens no picker.
    load_settings();
}

void frmFeatures::build_card_backs()
{
    Frame1 = new QGroupBox(QStringLiteral("Card Back"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(10, 0, 291, 310);
    backs_ = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        // Two rows of three. For i = 4, left is 18 + 90 * 1 = 108 and top is 140, so the picture
        // starts at y 170 and its button at y 280.
        const int left = 18 + 90 * (i % 3);
        const int top = i < 3 ? 0 : 140;
        ImgCardBacks[i] = new art_picture(art::art_kind::back, i, Frame1);
        ImgCardBacks[i]->setObjectName(QStringLiteral("ImgCardBacks%1").arg(i));
        ImgCardBacks[i]->setGeometry(left, top + 30, 71, 96);
        optCardBack[i] = new QRadioButton(QString::fromLatin1(art::back_name(i)), Frame1);
        optCardBack[i]->setObjectName(QStringLiteral("optCardBack%1").arg(i));
        optCardBack[i]->setGeometry(left, top + 140, 85, 21);
        // The button's id is its card back number, which idToggled and checkedId() hand back
        // later.
        backs_->addButton(optCardBack[i], i);
        connect(ImgCardBacks[i], &art_picture::clicked, this, [this, i] { choose_back(i); });
    }
    // Changing from back 2 to back 4 reports both buttons, 4 as checked and 2 as unchecked.
    // Without the test, the report for 2 would select the old back again.
    connect(backs_, &QButtonGroup::idToggled, this, [this](int back, bool checked) {
        if (checked)
            choose_back(back);
    });
}

void frmFeatures::build_colors()
{
    txtBackColor = new color_swatch(this);
    txtBackColor->setObjectName(QStringLiteral("txtBackColor"));
    txtBackColor->setGeometry(320, 10, 41, 24);
    lblBackColor = fit_caption(new QLabel(QStringLiteral("Background Color"), this));
    lblBackColor->setObjectName(QStringLiteral("lblBackColor"));
    lblBackColor->setGeometry(380, 10, 121, 24);
    txtTextColor = new color_swatch(this);
    txtTextColor->setObjectName(QStringLiteral("txtTextColor"));
    txtTextColor->setGeometry(320, 60, 41, 24);
    lblTextColor = new QLabel(QStringLiteral("Text Color"), this);
    lblTextColor->setObjectName(QStringLiteral("lblTextColor"));
    lblTextColor->setGeometry(380, 60, 121, 24);
    // The fit has to follow setGeometry(), which would put the label back to its designed 121 by
    // 24.
    fit_caption(lblBackColor);
    fit_caption(lblTextColor);
    // The swatches show a colour, no text: their captions name them.
    lblBackColor->setBuddy(txtBackColor);
    lblTextColor->setBuddy(txtTextColor);
    txtBackColor->setAccessibleName(lblBackColor->text());
    txtTextColor->setAccessibleName(lblTextColor->text());

    connect(txtBackColor, &color_swatch::clicked, this,
            [this] { pick_color(txtBackColor, keys::back_color); });
    // Gives the keyboard a way to the picker: an edit in the focused swatch opens it, just as a
    // click does.
    connect(txtBackColor, &QLineEdit::textEdited, this,
            [this] { pick_color(txtBackColor, keys::back_color); });
    connect(txtTextColor, &color_swatch::clicked, this,
            [this] { pick_color(txtTextColor, keys::text_color); });
    connect(txtTextColor, &QLineEdit::textEdited, this,
            [this] { pick_color(txtTextColor, keys::text_color); });
}

void frmFeatures::build_options()
{
    auto make_check = [this](const char* name, const char* caption, int top) {
        auto* box = new QCheckBox(QString::fromLatin1(caption), this);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(320, top, 200, 35);
        return fit_caption(box);
    };
    chkAnamate = make_check("chkAnamate", "Animate cards", 110);
    chkScaleCards = make_check("chkScaleCards", "Scale Cards To Fit Window", 170);
    chkDisplayMes = make_check("chkDisplayMes", "Display Messages", 230);

    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setGeometry(320, 280, 81, 31);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(420, 280, 81, 31);
    connect(cmdOk, &QPushButton::clicked, this, &frmFeatures::save_and_apply);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFeatures::close);
}

void frmFeatures::load_settings()
{
    choose_back(read_card_back(store_));
    chkAnamate->setChecked(read_bool(store_, keys::anamate));
    chkScaleCards->setChecked(read_bool(store_, keys::scale_cards));
    chkDisplayMes->setChecked(read_bool(store_, keys::show_message));
    txtBackColor->set_color(read_color(store_, keys::back_color));
    txtTextColor->set_color(read_color(store_, keys::text_color));
}

// Only shown here; OK saves the choice.
void frmFeatures::choose_back(int back)
{
    // Clears every frame first, so that one picture at most is framed. `back` must be 0 to 5, as
    // it indexes both arrays.
    for (art_picture* picture : ImgCardBacks)
        picture->set_framed(false);
    ImgCardBacks[back]->set_framed(true);
    // If this changes the button, idToggled calls choose_back() again with the same number. That
    // inner call finds the button already checked, so nothing more is emitted and the recursion
    // stops.
    optCardBack[back]->setChecked(true);
}

// A picked colour is saved at once; a cancelled picker changes nothing. The
// picker is modal to this dialog but not waited for: its answer comes back
// later, and only while this dialog is still there.
void frmFeatures::pick_color(color_swatch* swatch, keys::int_key key)
{
    // Typing that reaches the swatch while a picker is up must not open a
    // second one.
    if (picking_)
        return;
    // Set before the call, because a scripted picker may answer inside it; set afterwards, the
    // flag would stay true and block later picks.
    picking_ = true;
    pick_(this, swatch->color(),
          [dialog = QPointer<frmFeatures>(this), swatch, key](std::optional<std::int32_t> chosen) {
              // The QPointer turns null once the dialog is destroyed. The swatch is the dialog's
              // child, so this test guards that plain pointer too.
              if (!dialog)
                  return;
              // Cleared before the test for a cancelled pick, or cancelling once would keep both
              // swatches from opening a picker again.
              dialog->picking_ = false;
              if (!chosen)
                  return;
              save_number(dialog->store_, key, *chosen);
              swatch->set_color(*chosen);
          });
}

// Everything OK saves is one change of the store, written once.
void frmFeatures::save_and_apply()
{
    {
        // The inner block ends `change` before the table is refreshed and the dialog closes.
        const store_change change(store_);
        // Scaling the cards has no handler of its own: a failure is reported here.
        report_and_leave(main_.current_game(), "cmdOk_Click", [this] { save_choices(); });
    }
    main_.refresh_table();
    close();
}

// The choices shown saved, and applied to the main window at once.
void frmFeatures::save_choices()
{
    game& g = main_.current_game();
    // checkedId() is -1 when no button is checked; the card back is then neither saved nor
    // applied.
    const int back = backs_->checkedId();
    if (back >= 0) {
        save_number(store_, keys::card_back, back);
        g.change_back(static_cast<i16>(back));
    }
    save_number(store_, keys::back_color, txtBackColor->color());
    main_.apply_back_color(txtBackColor->color());
    save_number(store_, keys::text_color, txtTextColor->color());
    main_.apply_text_color(txtTextColor->color());

    const bool scaled = chkScaleCards->isChecked();
    // Compared with the stored value before that is overwritten, so the cards are stretched anew
    // just when the choice differs.
    if (read_bool(store_, keys::scale_cards) != scaled) {
        save_bool(store_, keys::scale_cards, scaled);
        g.stretch_cards();
    }
    save_bool(store_, keys::show_message, chkDisplayMes->isChecked());
    save_bool(store_, keys::anamate, chkAnamate->isChecked());
}

void frmFeatures::unload()
{
    // Undoes the disabling done when the dialog was opened; without it the main window would go on
    // refusing input.
    main_.set_main_enabled(true);
}

} // namespace velanor

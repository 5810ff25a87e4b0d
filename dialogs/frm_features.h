#pragma once
// The settings dialog "Select Settings": the card back, the table and text
// colours, card animation, card scaling and hint messages. OK saves them and
// applies the back, the colours and a changed scaling at once; a colour is
// saved the moment it is picked, even if the dialog is then cancelled.

#include "dialogs/color_picker.h"
#include "dialogs/main_window_link.h"
#include "dialogs/modeless_dialog.h"
#include "engine/settings.h"

#include <QLineEdit>

#include <array>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace velanor {

class art_picture;

// A text box that only shows a colour: its text is drawn in the same colour,
// and a click or typing in it asks for a new colour.
class color_swatch : public QLineEdit {
    Q_OBJECT
public:
    explicit color_swatch(QWidget* parent);
    void set_color(std::int32_t color);
    std::int32_t color() const { return color_; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::int32_t color_ = 0;
};

class frmFeatures : public modeless_dialog {
    Q_OBJECT
public:
    // The main window must already be disabled.
    frmFeatures(main_window_link& main, settings_store& store, color_picker pick = pick_color_with_qt);

    QGroupBox* Frame1;
    std::array<art_picture*, 6> ImgCardBacks{};
    std::array<QRadioButton*, 6> optCardBack{};
    color_swatch* txtBackColor;
    QLabel* lblBackColor;
    color_swatch* txtTextColor;
    QLabel* lblTextColor;
    QCheckBox* chkAnamate;
    QCheckBox* chkScaleCards;
    QCheckBox* chkDisplayMes;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

protected:
    void unload() override;

private:
    void build_card_backs();
    void build_colors();
    void build_options();
    void load_settings();
    void choose_back(int back);
    void pick_color(color_swatch* swatch, keys::int_key key);
    void save_and_apply();
    void save_choices();

    main_window_link& main_;
    settings_store& store_;
    color_picker pick_;
    QButtonGroup* backs_;
    bool picking_ = false;
};

} // namespace velanor

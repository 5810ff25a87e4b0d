#pragma once
// A picture box showing one picture of the artwork (a card back, the logo),
// stretched to the box, with an optional single-line border. A click on it
// is reported, so that a card back can be chosen by its picture.

#include "assets/card_art.h"

#include <QWidget>

namespace velanor {

class art_picture : public QWidget {
    Q_OBJECT
public:
    art_picture(art::art_kind kind, int index, QWidget* parent);

    void set_framed(bool framed);
    bool framed() const { return framed_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    art::art_kind kind_;
    int index_;
    bool framed_ = false;
};

} // namespace velanor

#pragma once

#include <QIconEngine>
#include <QImage>
#include <QList>
#include <QString>
#include <QSvgRenderer>

#include <future>
#include <memory>
#include <optional>
#include <vector>

namespace velanor::art {

// Renders an icon from an SVG file at exactly the size asked for, so the
// icon is sharp in a title bar, a task switcher and an about box alike.
// It does not depend on Qt's SVG icon plugin being installed.
class svg_icon_engine final : public QIconEngine {
public:
    explicit svg_icon_engine(const QString& file_name);

    // Starts drawing the icon at these sizes on a helper thread, for the
    // first requests of those sizes: a window asks for several as it is made.
    // The pictures are the same as those drawn when asked.
    void render_ahead(const QList<QSize>& sizes);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;
    bool isNull() override;

private:
    struct drawing {
        bool valid = false; // whether the file held a picture at all
        std::vector<QImage> pictures;
    };
    // The file is read on the thread that draws with it, when it first
    // draws: sizes drawn ahead need no reading here.
    QSvgRenderer& renderer();
    // What the helper drew, once it is done; none when nothing was drawn ahead.
    const drawing* drawn_ahead();

    QString file_name_;
    std::unique_ptr<QSvgRenderer> renderer_;
    std::future<drawing> ahead_; // valid until its pictures are taken
    std::optional<drawing> drawn_ahead_;
};

} // namespace velanor::art

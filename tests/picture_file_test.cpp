// Pictures kept on disk between runs: a file is read back only when it holds
// exactly the picture asked for; anything else reads as nothing, and the
// cache renders the picture afresh with the same pixels.

#include "assets/card_art.h"
#include "assets/picture_cache.h"
#include "assets/picture_file.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using velanor::art::art_kind;
using velanor::art::picture_cache;
using velanor::art::picture_file_key;
using velanor::art::read_picture_file;
using velanor::art::write_picture_file;

constexpr picture_file_key queen_of_spades{art_kind::face, velanor::art::face_index(velanor::art::spades, 11),
                                           71, 96, 1.0};
constexpr std::uint64_t version = 0x1234;

QImage rendered(const picture_file_key& key)
{
    QImage image(key.width, key.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    velanor::art::paint_picture(painter, QRectF(0, 0, key.width, key.height), key.kind, key.index);
    return image;
}

class PictureFile : public ::testing::Test {
protected:
    QString folder() const { return dir_.path() + QStringLiteral("/pictures"); }
    QString path(const picture_file_key& key) const { return velanor::art::picture_file_path(folder(), key); }
    QByteArray contents(const picture_file_key& key) const
    {
        QFile file(path(key));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void replace(const picture_file_key& key, const QByteArray& bytes) const
    {
        QFile file(path(key));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QTemporaryDir dir_;
};

TEST_F(PictureFile, ReadsBackTheVeryPictureWritten)
{
    const QImage queen = rendered(queen_of_spades);
    ASSERT_TRUE(write_picture_file(folder(), queen_of_spades, version, queen));
    EXPECT_EQ(read_picture_file(folder(), queen_of_spades, version), queen);
    EXPECT_TRUE(read_picture_file(folder(), {art_kind::face, 0, 71, 96, 1.0}, version).isNull())
        << "never written";
}

TEST_F(PictureFile, RefusesAnImageThatIsNotTheKeysPicture)
{
    EXPECT_FALSE(
        write_picture_file(folder(), queen_of_spades, version, rendered({art_kind::face, 0, 72, 96, 1.0})));
    EXPECT_FALSE(write_picture_file(folder(), queen_of_spades, version,
                                    rendered(queen_of_spades).convertToFormat(QImage::Format_RGB32)));
    EXPECT_FALSE(QFile::exists(path(queen_of_spades)));
}

// Every way a file can differ from the picture asked for reads as nothing.
TEST_F(PictureFile, DamagedOrForeignFilesReadAsNothing)
{
    const QImage queen = rendered(queen_of_spades);
    const picture_file_key wider{queen_of_spades.kind, queen_of_spades.index, 72, 96, 1.0};
    const picture_file_key other_card{art_kind::face, 0, 71, 96, 1.0};
    const picture_file_key other_ratio{queen_of_spades.kind, queen_of_spades.index, 71, 96, 2.0};
    struct damage {
        const char* what;
        std::function<QByteArray(QByteArray)> done;
    };
    const std::vector<damage> cases{
        {"a pixel changed",
         [](QByteArray b) {
             b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x01);
             return b;
         }},
        {"the checksum changed",
         [](QByteArray b) {
             b[56] = static_cast<char>(b[56] ^ 0x80);
             return b;
         }},
        {"truncated by a byte", [](QByteArray b) { return b.left(b.size() - 1); }},
        {"only the header", [](QByteArray b) { return b.left(64); }},
        {"a byte too many", [](QByteArray b) { return b + '\0'; }},
        {"empty", [](QByteArray) { return QByteArray(); }},
        {"not a picture file",
         [](QByteArray b) {
             b.replace(0, 7, "PICTURE");
             return b;
         }},
        {"a format to come",
         [](QByteArray b) {
             b[16] = 2;
             return b;
         }},
        {"another version",
         [&](QByteArray) {
             EXPECT_TRUE(write_picture_file(folder(), queen_of_spades, version + 1, queen));
             return contents(queen_of_spades);
         }},
        {"another size",
         [&](QByteArray) {
             EXPECT_TRUE(write_picture_file(folder(), wider, version, rendered(wider)));
             return contents(wider);
         }},
        {"another card",
         [&](QByteArray) {
             EXPECT_TRUE(write_picture_file(folder(), other_card, version, rendered(other_card)));
             return contents(other_card);
         }},
        {"another pixel ratio, the same pixels",
         [&](QByteArray) {
             EXPECT_TRUE(write_picture_file(folder(), other_ratio, version, queen));
             return contents(other_ratio);
         }},
    };
    for (const damage& d : cases) {
        SCOPED_TRACE(d.what);
        ASSERT_TRUE(write_picture_file(folder(), queen_of_spades, version, queen));
        const QByteArray good = contents(queen_of_spades);
        ASSERT_EQ(good.size(), 64 + 71 * 96 * 4);
        replace(queen_of_spades, d.done(good));
        EXPECT_TRUE(read_picture_file(folder(), queen_of_spades, version).isNull());
    }
}

TEST_F(PictureFile, OnlyOtherVersionsFoldersAreRemoved)
{
    const QString root = dir_.path();
    const QString own = velanor::art::picture_folder(root);
    const QString older = root + QStringLiteral("/00000000000000ff");
    const QString stranger = root + QStringLiteral("/notes");
    // A link named like a version, to a folder that is not the cache's.
    const QString elsewhere = root + QStringLiteral("/notes/kept");
    const QString link = root + QStringLiteral("/00000000000000aa");
    for (const QString& folder : {own, older, stranger, elsewhere})
        ASSERT_TRUE(write_picture_file(folder, queen_of_spades, version, rendered(queen_of_spades)));
    ASSERT_TRUE(QFile::link(elsewhere, link));
    velanor::art::remove_other_versions(root);
    EXPECT_TRUE(QFile::exists(velanor::art::picture_file_path(own, queen_of_spades)));
    EXPECT_FALSE(QDir(older).exists());
    EXPECT_TRUE(QFile::exists(velanor::art::picture_file_path(stranger, queen_of_spades)));
    EXPECT_TRUE(QFile::exists(velanor::art::picture_file_path(elsewhere, queen_of_spades)));
}

// The cache on disk, as the table uses it: pictures rendered ahead are
// written for the next run, and read by it.
class PictureDiskCache : public ::testing::Test {
protected:
    using request = picture_cache::request;

    // Renders the requests ahead with the cache on disk, waits until its
    // helper thread has written the files, and returns the pictures.
    std::vector<QImage> run(const std::vector<request>& wanted)
    {
        picture_cache cache;
        cache.keep_on_disk(root());
        cache.render_ahead(wanted);
        std::vector<QImage> shown;
        for (const request& r : wanted)
            shown.push_back(cache.get(r.kind, r.index, r.logical_size, r.device_pixel_ratio).toImage());
        cache.finish_writing();
        return shown;
    }
    QString root() const { return dir_.path(); }
    QString folder() const { return velanor::art::picture_folder(root()); }
    QStringList files() const { return QDir(folder()).entryList({QStringLiteral("*.pic")}, QDir::Files); }

    QTemporaryDir dir_;
};

TEST_F(PictureDiskCache, NextRunReadsWhatThisRunWroteAndRedrawsWhatItCannotRead)
{
    const std::vector<request> wanted{{art_kind::face, 5, {71, 96}, 1.0},
                                      {art_kind::face, 40, {71, 96}, 1.0},
                                      {art_kind::back, 2, {71, 96}, 1.0},
                                      {art_kind::face, 5, {50, 60}, 2.0}};
    const std::size_t every_picture = 52 + 6 + 52; // faces and backs at 71 x 96, faces at 100 x 120 pixels
    const std::vector<QImage> first = run(wanted);
    ASSERT_EQ(std::size_t(files().size()), every_picture);
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const request& r = wanted[i];
        SCOPED_TRACE(i);
        const QSize pixels = r.logical_size * r.device_pixel_ratio;
        EXPECT_EQ(first[i],
                  rendered({r.kind, r.index, pixels.width(), pixels.height(), r.device_pixel_ratio}));
    }

    // A file that holds another picture under the right name and header is
    // trusted: it shows that the next run reads the files.
    const std::uint64_t v = velanor::art::artwork_version();
    const picture_file_key planted{art_kind::face, 40, 71, 96, 1.0};
    ASSERT_TRUE(write_picture_file(folder(), planted, v, rendered({art_kind::face, 41, 71, 96, 1.0})));
    // A corrupt file and one of another version are rendered afresh.
    const QString back = velanor::art::picture_file_path(folder(), {art_kind::back, 2, 71, 96, 1.0});
    QFile corrupt(back);
    ASSERT_TRUE(corrupt.open(QIODevice::ReadWrite));
    corrupt.seek(1000);
    corrupt.write("scribbled");
    corrupt.close();
    const picture_file_key five_at_two{art_kind::face, 5, 100, 120, 2.0};
    ASSERT_TRUE(
        write_picture_file(folder(), five_at_two, v + 1, rendered({art_kind::face, 6, 100, 120, 2.0})));

    const std::vector<QImage> second = run(wanted);
    EXPECT_EQ(second[0], first[0]);
    EXPECT_EQ(second[1], rendered({art_kind::face, 41, 71, 96, 1.0})) << "the planted file was not read";
    EXPECT_EQ(second[2], first[2]) << "the corrupt back was not redrawn";
    EXPECT_EQ(second[3], first[3]) << "the foreign file was not redrawn";
    EXPECT_EQ(read_picture_file(folder(), {art_kind::back, 2, 71, 96, 1.0}, v), first[2])
        << "and written again";
    EXPECT_EQ(read_picture_file(folder(), five_at_two, v), first[3]);
    EXPECT_EQ(read_picture_file(folder(), planted, v), second[1]) << "a file read is left as it is";
}

} // namespace

// Pictures kept on disk between runs: a file is read back only when it holds
// exactly the picture asked for; anything else reads as nothing, and the
// cache renders the picture afresh with the same pixels.

#include "assets/card_art.h"
#include "assets/picture_cache.h"
#include "assets/picture_file.h"
#include "support/hang_guard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using velanor::art::art_kind;
using velanor::art::picture_cache;
using velanor::art::picture_file_key;
using velanor::art::read_picture_file;
using velanor::art::write_picture_file;

// Width and height are in pixels and the last value is the device pixel ratio. The tests change
// one of these at a time to get a key for a different picture.
constexpr picture_file_key queen_of_spades{art_kind::face, velanor::art::face_index(velanor::art::spades, 11),
                                           71, 96, 1.0};
// A fixed number, independent of the artwork's real version, so that version + 1 can serve as a
// foreign one.
constexpr std::uint64_t version = 0x1234;

// Draws the expected picture directly, without cache or file. The image is filled first because a
// new QImage holds uninitialised pixels, which would show wherever the painting leaves the card
// transparent.
QImage rendered(const picture_file_key& key)
{
    QImage image(key.width, key.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    velanor::art::paint_picture(painter, QRectF(0, 0, key.width, key.height), key.kind, key.index);
    return image;
}

// Every test gets a temporary directory of its own, removed when the fixture goes. The pictures
// folder in it does not exist at first, so the first successful write has to create it.
class PictureFile : public ::testing::Test {
protected:
    QString folder() const { return dir_.path() + QStringLiteral("/pictures"); }
    QString path(const picture_file_key& key) const { return velanor::art::picture_file_path(folder(), key); }
    // A file that cannot be opened gives the same empty array as an empty file, so callers that
    // need real contents check the size.
    QByteArray contents(const picture_file_key& key) const
    {
        QFile file(path(key));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Truncating matters: without it, shorter bytes would leave the tail of the old file behind
    // them. A failed assertion here leaves only this helper, not the test that called it.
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
    // The comparison is of whole images, so a single differing pixel fails it.
    EXPECT_EQ(read_picture_file(folder(), queen_of_spades, version), queen);
    EXPECT_TRUE(read_picture_file(folder(), {art_kind::face, 0, 71, 96, 1.0}, version).isNull())
        << "never written";
}

TEST_F(PictureFile, RefusesAnImageThatIsNotTheKeysPicture)
{
    // The image is 72 pixels wide where the key says 71.
    EXPECT_FALSE(
        write_picture_file(folder(), queen_of_spades, version, rendered({art_kind::face, 0, 72, 96, 1.0})));
    // RGB32 also takes four bytes a pixel and the size is right, so only the format tells this
    // image from a proper one.
    EXPECT_FALSE(write_picture_file(folder(), queen_of_spades, version,
                                    rendered(queen_of_spades).convertToFormat(QImage::Format_RGB32)));
    // A refusal must not leave even a partial file under the picture's name.
    EXPECT_FALSE(QFile::exists(path(queen_of_spades)));
}

// Every way a file can differ from the picture asked for reads as nothing.
TEST_F(PictureFile, DamagedOrForeignFilesReadAsNothing)
{
    const QImage queen = rendered(queen_of_spades);
    // Each of these keys differs from the queen's in one respect. The other card and the other
    // ratio give files of the same length as the queen's, so length alone cannot give them away.
    const picture_file_key wider{queen_of_spades.kind, queen_of_spades.index, 72, 96, 1.0};
    const picture_file_key other_card{art_kind::face, 0, 71, 96, 1.0};
    const picture_file_key other_ratio{queen_of_spades.kind, queen_of_spades.index, 71, 96, 2.0};
    // Each case is given the bytes of a good file by value and returns what is to be put in its
    // place.
    struct damage {
        const char* what;
        std::function<QByteArray(QByteArray)> done;
    };
    const std::vector<damage> cases{
        {"a pixel changed",
         [](QByteArray b) {
             // The middle of the file, byte 13664 of 27328, lies well past the 64-byte header,
             // among the pixels. Flipping one bit there is the smallest damage possible.
             b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x01);
             return b;
         }},
        {"the checksum changed",
         [](QByteArray b) {
             // Byte 56 is still inside the 64-byte header. The exclusive or guarantees a different
             // value whatever the byte was.
             b[56] = static_cast<char>(b[56] ^ 0x80);
             return b;
         }},
        {"truncated by a byte", [](QByteArray b) { return b.left(b.size() - 1); }},
        {"only the header", [](QByteArray b) { return b.left(64); }},
        {"a byte too many", [](QByteArray b) { return b + '\0'; }},
        {"empty", [](QByteArray) { return QByteArray(); }},
        {"not a picture file",
         [](QByteArray b) {
             // Seven characters replace seven, so the length stays right and only the opening
             // bytes differ.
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
             // EXPECT is used in these lambdas because gtest's ASSERT macros need a function
             // returning void. The file for version + 1 goes to the same path as the good one,
             // since the path is made from folder and key alone.
             EXPECT_TRUE(write_picture_file(folder(), queen_of_spades, version + 1, queen));
             return contents(queen_of_spades);
         }},
        {"another size",
         [&](QByteArray) {
             // This file is written under its own name; the loop then puts its bytes under the
             // queen's name, as if it had been misplaced there.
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
             // The queen's own image is accepted for this key because width and height are counted
             // in pixels whatever the ratio is. The file therefore differs from the good one by
             // its recorded ratio, not by its pixels.
             EXPECT_TRUE(write_picture_file(folder(), other_ratio, version, queen));
             return contents(other_ratio);
         }},
    };
    for (const damage& d : cases) {
        SCOPED_TRACE(d.what);
        // The good file is written anew each round, over the damage left by the round before.
        ASSERT_TRUE(write_picture_file(folder(), queen_of_spades, version, queen));
        const QByteArray good = contents(queen_of_spades);
        // A 64-byte header and four bytes a pixel: 64 + 71 * 96 * 4 = 27328. The check also shows
        // that the damage starts from a whole file.
        ASSERT_EQ(good.size(), 64 + 71 * 96 * 4);
        replace(queen_of_spades, d.done(good));
        EXPECT_TRUE(read_picture_file(folder(), queen_of_spades, version).isNull());
    }
}

// All four folders hold a file of the same version, so it is the folder's name and kind that
// decide what is removed, not what its files record. The older folder has a name of sixteen hex
// digits; "notes" has not.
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
    // The first argument is the target and the second the link to be made.
    ASSERT_TRUE(QFile::link(elsewhere, link));
    velanor::art::remove_other_versions(root);
    EXPECT_TRUE(QFile::exists(velanor::art::picture_file_path(own, queen_of_spades)));
    EXPECT_FALSE(QDir(older).exists());
    EXPECT_TRUE(QFile::exists(velanor::art::picture_file_path(stranger, queen_of_spades)));
    // Following the link during the removal would have deleted this file.
    EXPECT_TRUE(QFile::exists(velanor::art::picture_file_path(elsewhere, queen_of_spades)));
}

// A file still being written has a hidden name: a dot, the picture's file name, the writer's
// process id, a counter and ".new". The clean-up goes by that id, so leftovers of a process that
// is gone are removed while those of a running one stay.
TEST_F(PictureFile, NewFilesOfAKilledRunAreRemovedAndALiveRunsKept)
{
    const QString root = dir_.path();
    const QString own = velanor::art::picture_folder(root);
    ASSERT_TRUE(write_picture_file(own, queen_of_spades, version, rendered(queen_of_spades)));
    const QString name = QFileInfo(velanor::art::picture_file_path(own, queen_of_spades)).fileName();
    const QString killed = own + QStringLiteral("/.") + name + QStringLiteral(".999999-0.new");
    // This test's own process id stands for the live run, as it is certainly running.
    const QString live = own + QStringLiteral("/.") + name + QStringLiteral(".%1-0.new").arg(::getpid());
    for (const QString& path : {killed, live}) {
        QFile file(path);
        // Opening for writing is enough to create the empty file, which is closed at the end of
        // each round.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    velanor::art::remove_other_versions(root);
    EXPECT_FALSE(QFile::exists(killed));
    EXPECT_TRUE(QFile::exists(live));
    // Cleaning inside the current version's folder must not touch finished pictures.
    EXPECT_TRUE(QFile::exists(velanor::art::picture_file_path(own, queen_of_spades)));
}

// Links planted in the cache's place, by anyone who could: nothing is
// written or removed through them, and the player's files stay as they were.
TEST_F(PictureFile, PlantedLinksAreNeitherWrittenNorRemovedThrough)
{
    const QImage queen = rendered(queen_of_spades);
    const QString elsewhere = dir_.path() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString players_file = elsewhere + QStringLiteral("/letter.txt");
    const auto plant_players_file = [&] {
        QFile file(players_file);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Dear Ann");
    };
    // Lists the names outside the cache, sorted so that two listings can be compared. Hidden and
    // system entries are included because a stray temporary file begins with a dot and a link to
    // nothing counts as a system entry.
    const auto files_elsewhere = [&] {
        return QDir(elsewhere)
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name)
            .join(QLatin1Char(' '))
            .toStdString();
    };
    const struct {
        const char* what;
        std::function<void()> plant;
        QString written_to; // the folder the picture is written into
    } cases[] = {
        {"the picture a link to a file of the player's",
         [&] {
             ASSERT_TRUE(QDir().mkpath(folder()));
             ASSERT_TRUE(QFile::link(players_file, path(queen_of_spades)));
         },
         folder()},
        {"the picture a link to nothing",
         [&] {
             // Writing through this link would create new.pic in the other folder, where the
             // listing would show it.
             ASSERT_TRUE(QDir().mkpath(folder()));
             ASSERT_TRUE(QFile::link(elsewhere + QStringLiteral("/new.pic"), path(queen_of_spades)));
         },
         folder()},
        {"the version folder a link", [&] { ASSERT_TRUE(QFile::link(elsewhere, folder())); }, folder()},
        {"the pictures folder a link",
         [&] { ASSERT_TRUE(QFile::link(elsewhere, dir_.path() + QStringLiteral("/pictures"))); },
         dir_.path() + QStringLiteral("/pictures/0000000000000001")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before planted, so that each starts with only the folder elsewhere
        // and the letter.
        for (const QString& name :
             QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
            const QString at = dir_.path() + QLatin1Char('/') + name;
            // The order matters: QFile::remove takes away a link itself, and only a real folder,
            // which it cannot remove, goes on to removeRecursively. Tried first, the recursive
            // removal could empty the folder a link points to.
            if (!QFile::remove(at))
                QDir(at).removeRecursively();
        }
        ASSERT_TRUE(QDir().mkpath(elsewhere));
        plant_players_file();
        c.plant();
        // Taken after planting, so the listing covers just what the three calls below might add or
        // take away.
        const std::string before = files_elsewhere();

        // The write has to report failure, not merely leave the other folder alone, and the read
        // has to come back with nothing.
        EXPECT_FALSE(write_picture_file(c.written_to, queen_of_spades, version, queen));
        EXPECT_TRUE(read_picture_file(c.written_to, queen_of_spades, version).isNull());
        velanor::art::remove_other_versions(dir_.path() + QStringLiteral("/pictures"));

        EXPECT_EQ(files_elsewhere(), before);
        // The listing compares names only, so the letter's text is read back to show that it was
        // not overwritten.
        QFile letter(players_file);
        ASSERT_TRUE(letter.open(QIODevice::ReadOnly));
        EXPECT_EQ(letter.readAll(), "Dear Ann");
    }
}

// The folder behind the link is named just like an old version and would be removed under a real
// root, as in the test of other versions above. Here the root itself is the link, so nothing below
// it may go.
TEST_F(PictureFile, OldVersionsBehindALinkedPicturesFolderAreNotRemoved)
{
    const QString elsewhere = dir_.path() + QStringLiteral("/elsewhere");
    const QString players_folder = elsewhere + QStringLiteral("/00000000000000ff");
    ASSERT_TRUE(write_picture_file(players_folder, queen_of_spades, version, rendered(queen_of_spades)));
    const QString root = dir_.path() + QStringLiteral("/pictures");
    ASSERT_TRUE(QFile::link(elsewhere, root));
    velanor::art::remove_other_versions(root);
    EXPECT_TRUE(QFile::exists(velanor::art::picture_file_path(players_folder, queen_of_spades)));
}

// A FIFO where a picture's file goes is never opened to be read or written,
// so it cannot block the helper thread, nor the window waiting for it.
TEST_F(PictureFile, AFifoInThePlaceOfAPictureIsNeitherReadNorWaitedFor)
{
    // The folder has to be there first, because mkfifo does not create parent directories.
    ASSERT_TRUE(QDir().mkpath(folder()));
    const QByteArray fifo = QFile::encodeName(path(queen_of_spades));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    // Opening a FIFO normally blocks until its other end is opened, which nobody does here. The
    // guard is a named object so that it lasts to the end of the test and covers both calls.
    const velanor::testing::hang_guard guard;
    EXPECT_TRUE(read_picture_file(folder(), queen_of_spades, version).isNull());
    EXPECT_FALSE(write_picture_file(folder(), queen_of_spades, version, rendered(queen_of_spades)));
    struct stat status { };
    // lstat looks at the entry itself, so a link or an ordinary file put in the FIFO's place would
    // be noticed.
    ASSERT_EQ(::lstat(fifo.constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "left as it was";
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
        // The cache is local to each call, so a second run cannot be served from the first one's
        // memory, only from the files. The folder is set before anything is rendered ahead.
        picture_cache cache;
        cache.keep_on_disk(root());
        cache.render_ahead(wanted);
        std::vector<QImage> shown;
        for (const request& r : wanted)
            shown.push_back(cache.get(r.kind, r.index, r.logical_size, r.device_pixel_ratio).toImage());
        // Waits for the helper thread, because the tests count and alter the files as soon as this
        // returns.
        cache.finish_writing();
        return shown;
    }
    QString root() const { return dir_.path(); }
    QString folder() const { return velanor::art::picture_folder(root()); }
    // Only finished pictures match the pattern; temporary files end in .new.
    QStringList files() const { return QDir(folder()).entryList({QStringLiteral("*.pic")}, QDir::Files); }

    QTemporaryDir dir_;
};

TEST_F(PictureDiskCache, NextRunReadsWhatThisRunWroteAndRedrawsWhatItCannotRead)
{
    const std::vector<request> wanted{{art_kind::face, 5, {71, 96}, 1.0},
                                      {art_kind::face, 40, {71, 96}, 1.0},
                                      {art_kind::back, 2, {71, 96}, 1.0},
                                      {art_kind::face, 5, {50, 60}, 2.0}};
    // Asking for one picture brings its whole set at that size: 52 faces and 6 backs at the first
    // size, and 52 faces at the second, for which no back is wanted. Four requests thus leave 110
    // files.
    const std::size_t every_picture = 52 + 6 + 52; // faces and backs at 71 x 96, faces at 100 x 120 pixels
    const std::vector<QImage> first = run(wanted);
    ASSERT_EQ(std::size_t(files().size()), every_picture);
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const request& r = wanted[i];
        SCOPED_TRACE(i);
        // Requests are in logical size, files in pixels: 50 x 60 at a ratio of 2 is 100 x 120.
        const QSize pixels = r.logical_size * r.device_pixel_ratio;
        EXPECT_EQ(first[i],
                  rendered({r.kind, r.index, pixels.width(), pixels.height(), r.device_pixel_ratio}));
    }

    // A file that holds another picture under the right name and header is
    // trusted: it shows that the next run reads the files.
    const std::uint64_t v = velanor::art::artwork_version();
    const picture_file_key planted{art_kind::face, 40, 71, 96, 1.0};
    // Face 41's pixels are stored under face 40's key. The wrong card is deliberate, as a correct
    // one could not be told from a fresh drawing.
    ASSERT_TRUE(write_picture_file(folder(), planted, v, rendered({art_kind::face, 41, 71, 96, 1.0})));
    // A corrupt file and one of another version are rendered afresh.
    const QString back = velanor::art::picture_file_path(folder(), {art_kind::back, 2, 71, 96, 1.0});
    QFile corrupt(back);
    // Opened without truncating, so the nine letters replace bytes 1000 to 1008, among the pixels,
    // and the length stays right.
    ASSERT_TRUE(corrupt.open(QIODevice::ReadWrite));
    corrupt.seek(1000);
    corrupt.write("scribbled");
    // Closing flushes the change to disk before the second run reads the file.
    corrupt.close();
    const picture_file_key five_at_two{art_kind::face, 5, 100, 120, 2.0};
    // Face 6 is stored for face 5 under the next version. Were the version ignored, the second run
    // would show the wrong card.
    ASSERT_TRUE(
        write_picture_file(folder(), five_at_two, v + 1, rendered({art_kind::face, 6, 100, 120, 2.0})));

    const std::vector<QImage> second = run(wanted);
    EXPECT_EQ(second[0], first[0]);
    EXPECT_EQ(second[1], rendered({art_kind::face, 41, 71, 96, 1.0})) << "the planted file was not read";
    EXPECT_EQ(second[2], first[2]) << "the corrupt back was not redrawn";
    EXPECT_EQ(second[3], first[3]) << "the foreign file was not redrawn";
    // Files that could not be used are replaced by good ones, so a later run need not draw them
    // again.
    EXPECT_EQ(read_picture_file(folder(), {art_kind::back, 2, 71, 96, 1.0}, v), first[2])
        << "and written again";
    EXPECT_EQ(read_picture_file(folder(), five_at_two, v), first[3]);
    // The planted file still has face 41, so pictures read successfully are not written over.
    EXPECT_EQ(read_picture_file(folder(), planted, v), second[1]) << "a file read is left as it is";
}

// Every picture the first deal wants is a FIFO: they are drawn afresh, and
// the cache goes on without blocking.
TEST_F(PictureDiskCache, FifosInThePlaceOfPicturesAreDrawnAfresh)
{
    const std::vector<request> wanted{{art_kind::face, 5, {71, 96}, 1.0}, {art_kind::back, 2, {71, 96}, 1.0}};
    ASSERT_TRUE(QDir().mkpath(folder()));
    for (const request& r : wanted) {
        // The FIFO has to be at exactly the path the cache will look up, so the key is built from
        // the same request: at a ratio of 1 the pixels equal the logical size.
        const QString at =
            velanor::art::picture_file_path(folder(), {r.kind, r.index, 71, 96, r.device_pixel_ratio});
        ASSERT_EQ(::mkfifo(QFile::encodeName(at).constData(), 0600), 0);
    }
    // Declared before the cache and so destroyed after it: the guard also covers the cache's
    // destructor, not just the calls below.
    const velanor::testing::hang_guard guard;
    picture_cache cache;
    cache.keep_on_disk(root());
    // No FIFO has a writer, so a helper thread that opened one to read would wait for ever, and
    // get() below with it.
    cache.render_ahead(wanted);
    for (const request& r : wanted)
        EXPECT_EQ(cache.get(r.kind, r.index, r.logical_size, r.device_pixel_ratio).toImage(),
                  rendered({r.kind, r.index, 71, 96, 1.0}));
}

} // namespace

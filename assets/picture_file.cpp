#include "assets/picture_file.h"

#include "assets/rank_index.h"
#include "files/safe_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRawFont>
#include <QRegularExpression>
#include <QStandardPaths>

#include <elf.h>
#include <sys/stat.h>
#include <link.h>

#include <array>
#include <cstring>
#include <span>
#include <string_view>

namespace velanor::art {

namespace {

// The layout of a file: this header, then the pixels row by row.
constexpr std::array<char, 16> file_magic{'V', 'E', 'L', 'A', 'N', 'O', 'R', ' ',
                                          'P', 'I', 'C', 'T', 'U', 'R', 'E', '\n'};
constexpr std::uint32_t file_format = 1;

struct file_header {
    std::array<char, 16> magic;
    std::uint32_t format;
    std::uint32_t kind;
    std::int32_t index;
    std::int32_t width;
    std::int32_t height;
    std::uint32_t unused;
    double ratio;
    std::uint64_t version;
    std::uint64_t checksum; // of the pixels
};
static_assert(sizeof(file_header) == 64);

// FNV-1a over 64-bit words: quick enough for a megabyte in a fraction of
// a millisecond, and any changed byte changes it.
class checksum {
public:
    void add(std::span<const unsigned char> bytes)
    {
        std::size_t at = 0;
        for (; at + 8 <= bytes.size(); at += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes.data() + at, 8);
            mix(word);
        }
        for (; at < bytes.size(); ++at)
            mix(bytes[at]);
    }
    template <typename T>
    void add_value(const T& value)
    {
        add(std::span(reinterpret_cast<const unsigned char*>(&value), sizeof(value)));
    }
    std::uint64_t value() const { return hash_; }

private:
    void mix(std::uint64_t word)
    {
        hash_ ^= word;
        hash_ *= 0x100000001b3ull;
    }
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

std::span<const unsigned char> pixels_of(const QImage& image)
{
    return {image.constBits(), static_cast<std::size_t>(image.sizeInBytes())};
}

// The GNU build ID of the program or library this code was linked into:
// it changes whenever the code that draws the artwork does.
std::string_view build_id()
{
    struct search {
        std::uintptr_t code;
        std::string_view id;
    } found{reinterpret_cast<std::uintptr_t>(&build_id), {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto& s = *static_cast<search*>(data);
            bool holds_code = false;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
                if (segment.p_type == PT_LOAD && s.code >= start && s.code < start + segment.p_memsz)
                    holds_code = true;
            }
            if (!holds_code)
                return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                if (segment.p_type != PT_NOTE)
                    continue;
                auto note = reinterpret_cast<const unsigned char*>(info->dlpi_addr + segment.p_vaddr);
                const unsigned char* end = note + segment.p_memsz;
                while (note + sizeof(ElfW(Nhdr)) <= end) {
                    ElfW(Nhdr) header;
                    std::memcpy(&header, note, sizeof(header));
                    const unsigned char* name = note + sizeof(header);
                    const unsigned char* desc = name + ((header.n_namesz + 3) & ~3u);
                    if (header.n_type == NT_GNU_BUILD_ID && header.n_namesz == 4 &&
                        std::memcmp(name, "GNU", 4) == 0 && desc + header.n_descsz <= end) {
                        s.id = {reinterpret_cast<const char*>(desc), header.n_descsz};
                        return 1;
                    }
                    note = desc + ((header.n_descsz + 3) & ~3u);
                }
            }
            return 1;
        },
        &found);
    return found.id;
}

// Without a build ID, the program file's size and time stand for its build.
void add_build(checksum& sum)
{
    const std::string_view id = build_id();
    if (!id.empty()) {
        sum.add(std::span(reinterpret_cast<const unsigned char*>(id.data()), id.size()));
        return;
    }
    const QFileInfo program(QStringLiteral("/proc/self/exe"));
    sum.add_value(program.size());
    sum.add_value(program.lastModified().toMSecsSinceEpoch());
}

void add_bytes(checksum& sum, const QByteArray& bytes)
{
    sum.add(std::span(reinterpret_cast<const unsigned char*>(bytes.constData()),
                      static_cast<std::size_t>(bytes.size())));
    sum.add_value(bytes.size());
}

// The face the indices are cut from, as the font files have it: its names,
// and its header, whose checksum covers the whole file. Opening the face
// is all it takes; laying the ranks out would take several milliseconds more.
void add_index_face(checksum& sum)
{
    const QRawFont face = QRawFont::fromFont(rank_index_font());
    add_bytes(sum, face.familyName().toUtf8());
    add_bytes(sum, face.styleName().toUtf8());
    add_bytes(sum, face.fontTable("head"));
}

file_header header_for(const picture_file_key& key, std::uint64_t version)
{
    file_header h{};
    h.magic = file_magic;
    h.format = file_format;
    h.kind = static_cast<std::uint32_t>(key.kind);
    h.index = key.index;
    h.width = key.width;
    h.height = key.height;
    h.ratio = key.ratio;
    h.version = version;
    return h;
}

std::size_t pixel_bytes(const picture_file_key& key)
{
    return static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height) * 4u;
}

const char* kind_name(art_kind kind)
{
    switch (kind) {
    case art_kind::face: return "face";
    case art_kind::back: return "back";
    case art_kind::spin: return "spin";
    case art_kind::logo: return "logo";
    }
    return "picture";
}

std::string native(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

std::string file_name(const picture_file_key& key)
{
    return native(QFileInfo(picture_file_path(QStringLiteral("."), key)).fileName());
}

// A version's folder and the folder of pictures above it are the game's
// own: never a link, the player's; what is above them is followed.
safe_files::folder open_picture_folder(const QString& folder, bool make, int& error)
{
    return safe_files::open_folder(native(folder), 2, make, error);
}

// What the cache writes: picture files, and the new files renamed into
// their place (or the temporary files of earlier builds).
bool is_picture_file_name(std::string_view name)
{
    static const QRegularExpression picture(
        QStringLiteral("^(face|back|spin|logo|picture)-[-0-9.x]+\\.pic(\\.[A-Za-z0-9]{6})?$"));
    return safe_files::is_new_file_name(name) ||
        picture.match(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))).hasMatch();
}

} // namespace

QString picture_cache_root()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
        QStringLiteral("/velanor/pictures");
}

std::uint64_t artwork_version()
{
    static const std::uint64_t version = [] {
        checksum sum;
        sum.add_value(file_format);
        add_build(sum);
        const char* qt = qVersion();
        sum.add(std::span(reinterpret_cast<const unsigned char*>(qt), std::strlen(qt)));
        add_index_face(sum);
        return sum.value();
    }();
    return version;
}

QString picture_folder(const QString& root)
{
    return root + QLatin1Char('/') + QStringLiteral("%1").arg(artwork_version(), 16, 16, QLatin1Char('0'));
}

void remove_other_versions(const QString& root)
{
    const std::string own = QFileInfo(picture_folder(root)).fileName().toStdString();
    static const QRegularExpression version_name(QStringLiteral("^[0-9a-f]{16}$"));
    int error = 0;
    const safe_files::folder pictures = safe_files::open_folder(native(root), 1, false, error);
    if (!pictures.is_open())
        return;
    // Only real folders of the player's, and in them only picture files:
    // a link is never followed, and what else is there is left alone.
    for (const std::string& name : safe_files::list(pictures))
        if (name != own && version_name.match(QString::fromStdString(name)).hasMatch() &&
            safe_files::kind_of(pictures, name) == S_IFDIR)
            safe_files::remove_own_folder(pictures, name, is_picture_file_name);
    // And what a run killed while writing left in this version's folder.
    const safe_files::folder current = safe_files::open_folder(native(picture_folder(root)), 2, false, error);
    if (current.is_open())
        safe_files::remove_abandoned_new_files(current);
}

QString picture_file_path(const QString& folder, const picture_file_key& key)
{
    return QStringLiteral("%1/%2-%3-%4x%5-%6.pic")
        .arg(folder, QLatin1String(kind_name(key.kind)))
        .arg(key.index)
        .arg(key.width)
        .arg(key.height)
        .arg(key.ratio);
}

QImage read_picture_file(const QString& folder, const picture_file_key& key, std::uint64_t version)
{
    if (key.width <= 0 || key.height <= 0)
        return {};
    int error = 0;
    const safe_files::folder in = open_picture_folder(folder, false, error);
    if (!in.is_open())
        return {};
    const std::size_t size = sizeof(file_header) + pixel_bytes(key);
    const std::optional<std::string> bytes = safe_files::read_file(in, file_name(key), size, error);
    if (!bytes || bytes->size() != size)
        return {};
    file_header found{};
    std::memcpy(&found, bytes->data(), sizeof(found));
    file_header wanted = header_for(key, version);
    wanted.checksum = found.checksum;
    if (std::memcmp(&found, &wanted, sizeof(found)) != 0)
        return {};
    QImage image(key.width, key.height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || static_cast<std::size_t>(image.sizeInBytes()) != pixel_bytes(key))
        return {};
    std::memcpy(image.bits(), bytes->data() + sizeof(found), pixel_bytes(key));
    checksum sum;
    sum.add(pixels_of(image));
    if (sum.value() != found.checksum)
        return {};
    return image;
}

bool picture_file_exists(const QString& folder, const picture_file_key& key)
{
    int error = 0;
    const safe_files::folder in = open_picture_folder(folder, false, error);
    // Anything at all in its place counts: a link or a FIFO is left alone.
    return in.is_open() && safe_files::kind_of(in, file_name(key)) != 0;
}

bool write_picture_file(const QString& folder, const picture_file_key& key, std::uint64_t version,
                        const QImage& image)
{
    if (image.format() != QImage::Format_ARGB32_Premultiplied || image.width() != key.width ||
        image.height() != key.height || static_cast<std::size_t>(image.sizeInBytes()) != pixel_bytes(key))
        return false;
    int error = 0;
    const safe_files::folder out = open_picture_folder(folder, true, error);
    if (!out.is_open())
        return false;
    file_header header = header_for(key, version);
    checksum sum;
    sum.add(pixels_of(image));
    header.checksum = sum.value();
    std::string bytes(sizeof(header) + pixel_bytes(key), '\0');
    std::memcpy(bytes.data(), &header, sizeof(header));
    std::memcpy(bytes.data() + sizeof(header), image.constBits(), pixel_bytes(key));
    return safe_files::replace_file(out, file_name(key), bytes, {}, error);
}

} // namespace velanor::art

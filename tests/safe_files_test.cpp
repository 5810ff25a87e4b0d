// The shared safe file access, without Qt: what stands in a file's place
// decides what is done, never what a link leads to.

#include "files/safe_files.h"
#include "support/hang_guard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace velanor {
namespace {

namespace sf = safe_files;

// Gives each test a new folder of its own under /tmp, opened as folder_ for the calls under test.
// The helpers write and read by full path, so a test can also look at files that lie behind a
// link.
class SafeFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char name[] = "/tmp/velanor-safe-files-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        root_ = name;
        int error = 0;
        folder_ = sf::open_folder(root_, 1, false, error);
        ASSERT_TRUE(folder_.is_open()) << sf::reason(error);
    }
    // rm removes the links themselves and doesn't follow them, so links to /dev/zero or to other
    // folders do no harm. The (void)! quiets the warning about an unused result.
    void TearDown() override { (void)!std::system(("rm -rf '" + root_ + "'").c_str()); }

    std::string at(const std::string& name) const { return root_ + "/" + name; }
    // The assertions return from this helper only; the test is marked as failed but goes on.
    static void write(const std::string& path, const std::string& text)
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        ::close(fd);
    }
    // Asks for 0 link-free folders, so a path through a linked folder can be read too. A failed
    // read gives a text that no test writes, so the comparison fails with a readable message.
    static std::string contents(const std::string& path)
    {
        int error = 0;
        const std::string folder = path.substr(0, path.rfind('/'));
        const sf::folder in = sf::open_folder(folder, 0, false, error);
        return sf::read_file(in, path.substr(path.rfind('/') + 1), 1 << 20, error).value_or("<unreadable>");
    }

    std::string root_;
    sf::folder folder_;
};

TEST_F(SafeFiles, ReadsOnlyRegularFilesWithinTheirCap)
{
    write(at("file"), "twelve bytes");
    ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink(at("file").c_str(), at("link").c_str()), 0);
    ASSERT_EQ(::symlink("/dev/zero", at("device").c_str()), 0);
    ASSERT_EQ(::mkdir(at("folder").c_str(), 0700), 0);
    // Opening a fifo for reading can wait for a writer that never comes, and /dev/zero never ends,
    // so a wrong read would hang instead of failing.
    const testing::hang_guard guard;
    const struct {
        const char* name;
        std::size_t cap;
        // Holds either an errno value, such as ENOENT, or one of the module's own codes. The first
        // two cases show that the cap is inclusive: 12 bytes pass a cap of 12 and fail one of 11.
        int error; // 0: read
    } cases[] = {
        {"file", 12, 0},
        {"file", 11, sf::too_large},
        {"fifo", 100, sf::not_regular},
        {"link", 100, sf::not_regular},
        {"device", 100, sf::not_regular},
        {"folder", 100, sf::not_regular},
        {"missing", 100, ENOENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " cap " + std::to_string(c.cap));
        int error = 0;
        const auto bytes = sf::read_file(folder_, c.name, c.cap, error);
        EXPECT_EQ(bytes.has_value(), c.error == 0);
        if (bytes)
            EXPECT_EQ(*bytes, "twelve bytes");
        else
            EXPECT_EQ(error, c.error) << sf::reason(error);
    }
}

TEST_F(SafeFiles, ReplacesOnlyARegularFileOrNothingAndLeavesNoNewFile)
{
    write(at("kept"), "the player's");
    ASSERT_EQ(::symlink(at("kept").c_str(), at("link").c_str()), 0);
    ASSERT_EQ(::symlink(at("nowhere").c_str(), at("dangling").c_str()), 0);
    int error = 0;
    EXPECT_FALSE(sf::replace_file(folder_, "link", "new", {}, error));
    EXPECT_EQ(error, sf::not_regular);
    // A dangling link must be refused as well: writing through it would create its target, so
    // "nowhere" must still be absent afterwards, which kind_of reports as 0.
    EXPECT_FALSE(sf::replace_file(folder_, "dangling", "new", {}, error));
    EXPECT_EQ(contents(at("kept")), "the player's");
    EXPECT_EQ(sf::kind_of(folder_, "nowhere"), 0u);

    EXPECT_TRUE(sf::replace_file(folder_, "fresh", "one", {}, error));
    // The second write replaces an existing file, and all its permission bits, the special ones
    // included, must come out as 0640.
    sf::write_options exact;
    exact.mode = 0640;
    exact.exact_mode = true;
    EXPECT_TRUE(sf::replace_file(folder_, "fresh", "two", exact, error));
    EXPECT_EQ(contents(at("fresh")), "two");
    struct stat status { };
    ASSERT_EQ(::lstat(at("fresh").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    // Looks at the folder after refused and successful replacements together, so neither kind may
    // leave its temporary file behind.
    for (const std::string& name : sf::list(folder_))
        EXPECT_FALSE(sf::is_new_file_name(name)) << name;
}

TEST_F(SafeFiles, RemovesOnlyTheGamesOwnFilesAndNeverThroughALink)
{
    ASSERT_EQ(::mkdir(at("elsewhere").c_str(), 0700), 0);
    write(at("elsewhere/ours.pic"), "x");
    ASSERT_EQ(::symlink(at("elsewhere").c_str(), at("linked").c_str()), 0);
    ASSERT_EQ(::symlink(at("elsewhere/ours.pic").c_str(), at("link.pic").c_str()), 0);
    ASSERT_EQ(::mkdir(at("own").c_str(), 0700), 0);
    write(at("own/ours.pic"), "x");
    write(at("own/notes.txt"), "x");
    // Decides by name alone which files remove_own_folder may delete.
    const auto ours = [](std::string_view name) { return name.ends_with(".pic"); };

    EXPECT_FALSE(sf::remove_own_folder(folder_, "linked", ours));
    EXPECT_FALSE(sf::remove_own_file(folder_, "link.pic"));
    EXPECT_EQ(contents(at("elsewhere/ours.pic")), "x");
    // The link is not only left unfollowed, it also stays in place itself.
    EXPECT_NE(sf::kind_of(folder_, "link.pic"), 0u);

    // The call fails because the folder can't be emptied, yet ours.pic is gone by then: false
    // doesn't mean that nothing was removed.
    EXPECT_FALSE(sf::remove_own_folder(folder_, "own", ours)) << "it still holds the notes";
    EXPECT_EQ(contents(at("own/notes.txt")), "x");
    EXPECT_EQ(sf::kind_of(folder_, "own/ours.pic"), 0u);
}

TEST_F(SafeFiles, TheGamesOwnFoldersAreNeverLinksButThoseAboveAreFollowed)
{
    ASSERT_EQ(::mkdir(at("real").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(at("real/pictures").c_str(), 0700), 0);
    ASSERT_EQ(::symlink(at("real").c_str(), at("cache").c_str()), 0);
    ASSERT_EQ(::symlink(at("real/pictures").c_str(), at("real/linked").c_str()), 0);
    int error = 0;
    // The number says how many folders at the end of the path must be real ones. With 1 only
    // "pictures" is held to that and the link "cache" is followed; with 2 "cache" counts as well,
    // and the same path is refused.
    EXPECT_TRUE(sf::open_folder(at("cache/pictures"), 1, false, error).is_open()) << "~/.cache may be a link";
    EXPECT_FALSE(sf::open_folder(at("cache/pictures"), 2, false, error).is_open());
    EXPECT_EQ(error, sf::not_own);
    EXPECT_FALSE(sf::open_folder(at("real/linked"), 1, false, error).is_open());
    EXPECT_EQ(error, sf::not_own);
    // Both "made" and "here" are missing and get created, the last one without any access for
    // group or others.
    EXPECT_TRUE(sf::open_folder(at("real/made/here"), 2, true, error).is_open());
    struct stat status { };
    ASSERT_EQ(::lstat(at("real/made/here").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 077, 0u);
}

// The writer is the number before the last hyphen, in a name that starts with a dot and ends in
// ".new". The second name has dots and hyphens of its own, so it can only be read from its end. A
// name without digits on both sides of the hyphen gives 0, for no writer.
TEST_F(SafeFiles, NewFileNamesTellTheirWriter)
{
    EXPECT_EQ(sf::new_file_writer(".Quindle.ini.1234-0.new"), 1234);
    EXPECT_EQ(sf::new_file_writer(".face-3-71x96-1.5.pic.77-12.new"), 77);
    EXPECT_EQ(sf::new_file_writer("Quindle.ini"), 0);
    EXPECT_EQ(sf::new_file_writer(".x.abc-0.new"), 0);
    EXPECT_EQ(sf::new_file_writer(".x.12-.new"), 0);
}

} // namespace
} // namespace velanor

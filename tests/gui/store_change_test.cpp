// Every change of the store that belongs together is one save: killed at any
// instant, a real writer leaves the store as it was before the change or
// after it, and two copies of the game counting at once lose no game.

#include "dialogs/dialog_flow.h"
#include "dialogs/frm_best_score.h"
#include "dialogs/frm_features.h"
#include "dialogs/frm_you_win.h"
#include "gui/box_left_open.h"
#include "gui/fresh_home.h"
#include "mainwindow/frmcards.h"
#include "store_change_rounds.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <random>
#include <regex>
#include <set>

namespace velanor {
namespace {

// The store as a new copy of the game would read it from the file.
struct stored_store {
    qt_settings_store store;
    std::string operator()(const std::string& key) { return store.get_setting(key, ""); }
};

long whole(const std::string& text)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    EXPECT_TRUE(!text.empty() && *end == '\0') << "'" << text << "' is no whole number";
    return value;
}

// Each row's score, name and date belong to one entry, in order of score;
// the filled rows come first. Returns the games named in the table.
std::set<long> check_table(stored_store& stored, bool ordered = true)
{
    const std::regex entry_name("game (\\d+) scored (\\d+)");
    std::set<long> games;
    long above = 1L << 30;
    bool empty_seen = false;
    for (int place = 1; place <= 5; ++place) {
        SCOPED_TRACE(::testing::Message() << "place " << place);
        const std::string score = stored(keys::high_score(place));
        const std::string name = stored(keys::high_score_name(place));
        const std::string date = stored(keys::high_score_date(place));
        if (name.empty()) {
            EXPECT_TRUE(score.empty() || score == "0") << score;
            EXPECT_EQ(date, "");
            empty_seen = true;
            continue;
        }
        EXPECT_FALSE(empty_seen) << "a filled row below an empty one";
        std::smatch m;
        if (!std::regex_match(name, m, entry_name)) {
            ADD_FAILURE() << "no entry's name: " << name;
            continue;
        }
        EXPECT_EQ(score, m[2].str()) << name;
        EXPECT_EQ(date, rounds::date_of_game(std::stol(m[1].str()))) << name;
        if (ordered) {
            EXPECT_LE(whole(score), above);
        }
        above = whole(score);
        EXPECT_TRUE(games.insert(std::stol(m[1].str())).second) << name << " twice";
    }
    return games;
}

void check_games_store()
{
    stored_store stored;
    const long played = stored("games played").empty() ? 0 : whole(stored("games played"));
    long sum = 0;
    for (long k = 0; k < played; ++k)
        sum += rounds::score_of_game(k);
    EXPECT_EQ(stored("average score").empty() ? 0 : whole(stored("average score")), sum)
        << played << " games";
    for (long game : check_table(stored))
        EXPECT_LT(game, played);
}

void check_clear_store()
{
    stored_store stored;
    const long played = stored("games played").empty() ? 0 : whole(stored("games played"));
    EXPECT_EQ(stored("average score").empty() ? 0 : whole(stored("average score")),
              played * rounds::clear_round_score);
    // A writer started again enters its low scores over what was left: only
    // the rows' order is not kept.
    check_table(stored, false);
}

void check_settings_store()
{
    stored_store stored;
    const long color = whole(stored("back color"));
    const rounds::settings_choice c = rounds::settings_of_round(color);
    EXPECT_EQ(whole(stored("text color")), c.text_color);
    EXPECT_EQ(whole(stored("card back")), c.card_back);
    EXPECT_EQ(stored("anamate"), bool_text(c.anamate));
    EXPECT_EQ(stored("scale cards"), bool_text(c.scale_cards));
    EXPECT_EQ(stored("show message"), bool_text(c.show_message));
}

struct change_kind {
    const char* name;
    void (*check)();
    int kills;
};

// CTest names each case by what it shows: the kind and its kills.
std::ostream& operator<<(std::ostream& out, const change_kind& kind)
{
    return out << kind.name << ", " << kind.kills << " kills";
}

class KilledDuringAChange : public testing::fresh_home_test,
                            public ::testing::WithParamInterface<change_kind> { };

TEST_P(KilledDuringAChange, LeavesTheStoreAsBeforeOrAfterIt)
{
    // The kills come after random delays, as a crash would: at any moment of
    // a change. Seeded, so that a failure can be run again: VELANOR_KILL_SEED
    // overrides. What is checked holds whenever the kill lands, so how fast
    // the machine runs the writer changes which moment is hit, never the result.
    const unsigned seed = qEnvironmentVariableIsSet("VELANOR_KILL_SEED")
        ? static_cast<unsigned>(qEnvironmentVariableIntValue("VELANOR_KILL_SEED"))
        : 1015u;
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay_ms(0, 120);
    int killed_holding_the_lock = 0;
    // One store for all the kills: each writer also takes over the lock that
    // the one killed before it left behind.
    for (int attempt = 0; attempt < GetParam().kills; ++attempt) {
        SCOPED_TRACE(::testing::Message() << "kill " << attempt);
        QProcess writer;
        ASSERT_TRUE(start_writer(writer, {QString::fromLatin1(GetParam().name)}))
            << writer.readAllStandardError().toStdString();
        QTest::qWait(delay_ms(random));
        ASSERT_EQ(writer.state(), QProcess::Running) << writer.readAllStandardError().toStdString();
        writer.kill(); // SIGKILL: no chance to finish the change
        writer.waitForFinished();
        killed_holding_the_lock += QFile::exists(store_file() + QStringLiteral(".lock"));
        GetParam().check();
        if (HasFailure())
            return;
    }
    // Most kills land inside a change, since the writer does nothing else.
    EXPECT_GT(killed_holding_the_lock, 0);
    // New files left by a kill before their rename are cleared by the next
    // save: at most the last kill's is left.
    const QStringList left =
        QDir(store_folder()).entryList({QStringLiteral(".Quindle.ini.*.new")}, QDir::Files | QDir::Hidden);
    EXPECT_LE(left.size(), 1) << left.join(QLatin1Char(' ')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachKind, KilledDuringAChange,
                         ::testing::Values(change_kind{"games", check_games_store, 15},
                                           change_kind{"clear", check_clear_store, 15},
                                           change_kind{"settings", check_settings_store, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

class TwoCopies : public testing::fresh_home_test { };

TEST_F(TwoCopies, CountingGamesAtOnceLoseNoneAndMixNoRows)
{
    constexpr int games_each = 40;
    QProcess first;
    QProcess second;
    first.start(QStringLiteral(VELANOR_STORE_CHANGE_WRITER),
                {QStringLiteral("games"), QString::number(games_each)});
    second.start(QStringLiteral(VELANOR_STORE_CHANGE_WRITER),
                 {QStringLiteral("games"), QString::number(games_each)});
    for (QProcess* copy : {&first, &second}) {
        ASSERT_TRUE(copy->waitForFinished(120000));
        EXPECT_EQ(copy->exitCode(), 0) << copy->readAllStandardError().toStdString();
    }
    stored_store stored;
    EXPECT_EQ(stored("games played"), std::to_string(2 * games_each));
    // Each copy scores its games by the count it read, so the sum shows
    // whether a count was read stale: every count 0..79 is used once.
    long sum = 0;
    for (long k = 0; k < 2 * games_each; ++k)
        sum += rounds::score_of_game(k);
    EXPECT_EQ(stored("average score"), std::to_string(sum));
    check_table(stored);
}

// A store that counts the saves reaching the file: one per outermost change
// and one per key saved outside any change.
class saves_counted : public settings_store {
public:
    qt_settings_store file;
    int saves = 0;

    std::string get_setting(std::string_view key, std::string_view fallback) const override
    {
        return file.get_setting(key, fallback);
    }
    void save_setting(std::string_view key, std::string_view text) override
    {
        saves += depth_ == 0;
        file.save_setting(key, text);
    }
    void begin_change() override
    {
        ++depth_;
        file.begin_change();
    }
    void end_change() override
    {
        saves += --depth_ == 0;
        file.end_change();
    }

private:
    int depth_ = 0;
};

class OneSave : public testing::fresh_home_test {
protected:
    std::unique_ptr<saves_counted> counted;
    std::unique_ptr<frmcards> window;

    void SetUp() override
    {
        fresh_home_test::SetUp();
        counted = std::make_unique<saves_counted>(); // in the fresh home
        window = std::make_unique<frmcards>(*counted);
        window->show();
    }
    void TearDown() override
    {
        window.reset();
        counted.reset();
        fresh_home_test::TearDown();
    }
    void run_deferred_deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(OneSave, ForEachChangeOfTheDialogsAndTheEndOfAGame)
{
    saves_counted& store = *counted;
    game& g = window->current_game();

    // The end of a game with a score: counted and placed.
    g.set_score(120);
    g.end_game();
    EXPECT_EQ(store.saves, 1);
    auto* win = window->findChild<frmyouwin*>();
    ASSERT_NE(win, nullptr);

    store.saves = 0;
    QTest::keyClicks(win->txtYourName, QStringLiteral("Ann"));
    QTest::keyClick(win->txtYourName, Qt::Key_Return);
    EXPECT_EQ(store.saves, 1) << "the entry with its shift";
    auto* scores = window->findChild<frmBestScore*>();
    ASSERT_NE(scores, nullptr);

    store.saves = 0;
    auto* box = qobject_cast<QMessageBox*>(
        testing::box_left_open_by([&] { QTest::mouseClick(scores->cmdClearScore, Qt::LeftButton); }));
    ASSERT_NE(box, nullptr);
    box->button(QMessageBox::Ok)->click();
    EXPECT_EQ(store.saves, 1) << "Clear Score";
    EXPECT_EQ(store.get_setting(keys::high_score(1), ""), "0");
    scores->close();
    run_deferred_deletes();

    store.saves = 0;
    frmFeatures* settings = show_settings(
        *window, store, [](QWidget*, std::int32_t, const color_chosen& chosen) { chosen(std::nullopt); });
    settings->chkScaleCards->setChecked(false);
    settings->optCardBack[4]->setChecked(true);
    QTest::mouseClick(settings->cmdOk, Qt::LeftButton);
    EXPECT_EQ(store.saves, 1) << "the settings dialog's OK";
    stored_store stored;
    EXPECT_EQ(stored("card back"), "4");
    EXPECT_EQ(stored("scale cards"), "False");
    EXPECT_EQ(stored("games played"), "0");
}

} // namespace
} // namespace velanor

#include "mainwindow/spoken_results.h"

#include "mainwindow/announcer.h"
#include "mainwindow/frmcards.h"
#include "mainwindow/solver_panel.h"
#include "mainwindow/table_accessibility.h"
#include "mainwindow/table_view.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <memory>

namespace velanor::spoken {

namespace {

// The solver's label says this while it works: a moment later it says
// something worth hearing.
const QString thinking = QStringLiteral("Thinking…");

QString status_sentence(const frmcards& window, const solver_panel& solver)
{
    QStringList parts;
    for (const QString& part :
         {window.LblScore->accessibleName(), solver.LblDeal->text(), solver.LblSolver->text()})
        if (!part.isEmpty() && part != thinking)
            parts << part;
    return parts.join(QStringLiteral(". "));
}

// The solver's answer is spoken when it differs from the last one spoken in
// the same deal: most moves leave a winnable deal winnable.
struct answer_news {
    QString last_spoken;
    QString wording(const QString& shown)
    {
        if (shown.isEmpty() || shown == thinking || shown == last_spoken)
            return {};
        last_spoken = shown;
        return shown;
    }
};

// Gives the table back the keyboard when its window comes back from a
// dialog or a message with nothing focused in it, and lets the screen
// reader hear the focused place again.
class focus_keeper : public QObject {
public:
    focus_keeper(QWidget* window, table_view* table) : QObject(table), window_(window), table_(table)
    {
        window->installEventFilter(this);
        // A closing message box hands the focus to nobody.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now == nullptr)
                QTimer::singleShot(0, this, [this] { give_back_focus(); });
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ &&
            (event->type() == QEvent::WindowActivate || event->type() == QEvent::EnabledChange))
            QTimer::singleShot(0, this, [this] { give_back_focus(); });
        return QObject::eventFilter(watched, event);
    }

private:
    void give_back_focus()
    {
        if (!window_->isActiveWindow() || !window_->isEnabled())
            return;
        // An open menu holds the keyboard itself: taking the focus back would close it.
        if (QApplication::activePopupWidget() != nullptr)
            return;
        if (QApplication::focusWidget() == nullptr || QApplication::focusWidget() == window_)
            table_->setFocus(Qt::ActiveWindowFocusReason);
    }

    QWidget* window_;
    table_view* table_;
};

} // namespace

void install(frmcards& window)
{
    solver_panel& solver = window.solver();
    auto* status = new spoken_status(&window, [&window, &solver] { return status_sentence(window, solver); });
    auto answers = std::make_shared<answer_news>();
    status->speak_changes_of(solver.LblDeal, [answers](const QString& shown) {
        answers->last_spoken.clear(); // a new deal's answer is news
        return shown;
    });
    status->speak_changes_of(solver.LblSolver,
                             [answers](const QString& shown) { return answers->wording(shown); });
    status->speak_changes_of(window.LblScore, [](const QString& shown) { return win_sentence(shown); });
    window.table().setProperty(focus_in_children, true);
    new focus_keeper(&window, &window.table());
}

QString win_sentence(const QString& score_sentence)
{
    if (score_sentence != table_accessibility::score_sentence(QStringLiteral("200")))
        return {};
    return QStringLiteral("Won! ") + score_sentence;
}

void changes(const QString& command, const QString& nothing, const place_names& before, const game& after)
{
    const std::string changed = changed_places(before, names_of_places(after));
    announce(changed.empty() ? nothing : command + QStringLiteral(": ") + QString::fromStdString(changed));
}

} // namespace velanor::spoken

// The store's warning is shown only after the handler whose save failed has
// returned, never inside it (the save runs deep inside a game procedure),
// and without a nested event loop; once it is closed the table has the
// keyboard again.

#include "dialogs/store_warning.h"
#include "gui/window_fixture.h"
#include "support/hang_guard.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace velanor {
namespace {

class StoreWarning : public testing::window_test {
protected:
    static QMessageBox* shown_warning()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("store_warning") && w->isVisible())
                return qobject_cast<QMessageBox*>(w);
        return nullptr;
    }
};

TEST_F(StoreWarning, IsShownAfterTheFailingHandlerAndGivesTheTableBackTheKeyboard)
{
    // A plain file where the store's folder should be: no save reaches it.
    const QString folder = QFileInfo(store_->file_name()).absolutePath();
    QDir(folder).removeRecursively();
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    store_->on_write_failure(
        [this](const QString& message) { show_store_warning_later(window_.get(), &view(), message); });
    {
        const testing::hang_guard guard; // an exec() inside the save would never return here
        store_->save_setting("games played", "1");
    }
    EXPECT_EQ(shown_warning(), nullptr) << "shown inside the save";
    view().clearFocus(); // as when the save was made by a dialog that has closed since
    QCoreApplication::processEvents();
    QMessageBox* box = shown_warning();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().contains(QStringLiteral("not being saved")));
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);

    box->button(QMessageBox::Ok)->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown_warning(), nullptr);
    EXPECT_EQ(window_->focusWidget(), &view());
    QFile::remove(folder);
}

} // namespace
} // namespace velanor

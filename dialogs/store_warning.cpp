/*
 * Builds a plain-text warning box and hands its display to the event loop, so the caller carries
 * on before the box appears.
 */
#include "dialogs/store_warning.h"

#include <QMetaObject>
#include <QPointer>

namespace velanor {

std::unique_ptr<QMessageBox> store_warning_box(QWidget* parent, const QString& message)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, QStringLiteral("Velanor"), message,
                                             QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    return box;
}

void show_store_warning_later(QWidget* window, QWidget* focus_after, const QString& message)
{
    // Turns null if the widget is destroyed before the box closes; the focus step is then skipped.
    const QPointer<QWidget> focus(focus_after);
    QMetaObject::invokeMethod(
        window,
        [window, focus, message] {
            // open() returns at once, so the box must outlive this call: it leaves the unique_ptr
            // and deletes itself on closing.
            QMessageBox* box = store_warning_box(window, message).release();
            box->setObjectName(QStringLiteral("store_warning"));
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->setWindowModality(Qt::WindowModal);
            QObject::connect(box, &QDialog::finished, window, [focus] {
                if (focus)
                    focus->setFocus(Qt::OtherFocusReason);
            });
            box->open();
        },
        Qt::QueuedConnection);
}

} // namespace velanor

// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "optional_date.h"

#include <QDateEdit>
#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace hutch {

namespace {

// Far below any date a farm records, so it can stand for none.
const QDate kNoDate(1900, 1, 1);

/** Lives as a child of its box and empties it on Delete. */
class ClearOnDelete : public QObject
{
public:
    explicit ClearOnDelete(QDateEdit *edit) : QObject(edit), m_edit(edit)
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
            m_edit->setDate(kNoDate);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QDateEdit *m_edit;
};

} // namespace

void makeOptionalDate(QDateEdit *edit)
{
    edit->setDisplayFormat(u"dd.MM.yyyy"_s);
    edit->setCalendarPopup(true);
    edit->setMinimumDate(kNoDate);
    // A blank that is not empty: an empty special text would show the date itself.
    edit->setSpecialValueText(u" "_s);
    new ClearOnDelete(edit);
}

QDate optionalDate(const QDateEdit *edit)
{
    const QDate date = edit->date();
    return date == kNoDate ? QDate() : date;
}

void setOptionalDate(QDateEdit *edit, const QDate &date)
{
    edit->setDate(date.isValid() ? date : kNoDate);
}

} // namespace hutch

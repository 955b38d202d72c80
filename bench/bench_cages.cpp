// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// Reading the cage lists of a farm with 500 cages: the register's list, the
// picker's list and the busy/free counts.  Prints its figures; never fails on time.
#include "database/write_transaction.h"
#include "test_farm.h"
#include "young/cages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using namespace hutch;

namespace {

// fillFarm's bounds (250, 350, 400) and the count check in main (400 busy, 100 free) are written
// for 500 cages, so changing this alone makes the check fail.
constexpr int kCages = 500;
// Kept odd so that index kRuns / 2 of the sorted times is the true median: with 5 runs it is index
// 2.
constexpr int kRuns = 5;

/** 500 cages: 250 with one adult, 100 with a doe and her young group, 50 with two adults, 100 free.
 */
void fillFarm(DataModule &dm)
{
    // Every insert goes into one transaction, which is committed at the end; a failed commit stops
    // the program through qFatal.
    WriteTransaction tx(dm.writeConnection());
    (void)tx.exec(u"insert into VID_KLETOK (ID, VID) values (1, 'Маточная')"_s);
    // Passport and group ids run on across all cages, so ids are consecutive from 1 over the whole
    // farm.
    int passport = 1;
    int group = 1;
    const QDate today = QDate::currentDate();
    // Cage numbers are padded to four digits (cage 7 becomes "0007"); odd cages get cage type 1
    // and even cages a null type.
    for (int cage = 1; cage <= kCages; ++cage) {
        (void)tx.exec(u"insert into KLETKI (ID, NOMER, ID_VID) values (?, ?, ?)"_s,
                      {cage, u"%1"_s.arg(cage, 4, 10, QChar(u'0')),
                       cage % 2 ? QVariant(1) : QVariant(QMetaType(QMetaType::Int))});
        // Adds one 300-day-old rabbit of the given sex to the current cage and returns its id
        // before advancing the counter.
        auto adult = [&](int sex) {
            (void)tx.exec(u"insert into PASPORTA (ID, IMYA, POL, DR, ID_KLETKI, CODE) "
                          "values (?, ?, ?, ?, ?, ?)"_s,
                          {passport, u"Кролик %1"_s.arg(passport), sex, today.addDays(-300), cage,
                           u"К%1"_s.arg(passport)});
            return passport++;
        };
        // Cages 1–250 hold one adult each, with sex taken from cage % 2.
        if (cage <= 250) {
            adult(cage % 2);
        } else if (cage <= 350) {
            // The doe's id links the mating row and the young group; one group number serves as
            // the id of both rows.
            const int doe = adult(1);
            (void)tx.exec(u"insert into OPER (ID, ID_M, ID_F, DT_SLUCH, DT2, DETI, DEAD, PROP) "
                          "values (?, ?, 0, ?, ?, 8, 0, 0)"_s,
                          {group, doe, today.addDays(-80), today.addDays(-50)});
            (void)tx.exec(u"insert into MOLODYE (ID, DT, ID_OPER, KOL, OWN, ID_KLETKI, SELF, "
                          "ID_PASP_OT, FLAG) values (?, ?, ?, 6, ?, ?, 1, ?, 1)"_s,
                          {group, today.addDays(-10), group, group, cage, doe});
            ++group;
        } else if (cage <= 400) {
            // Cages 351–400 hold two adults; cages 401–500 get nobody and stay free.
            adult(1);
            adult(0);
        }
    }
    const Status done = tx.commit();
    if (!done)
        qFatal("Cannot fill the farm: %s", qPrintable(done.error()));
}

// Calls read kRuns times, keeps the last row count and sorts the times. For example, 3.1, 2.0,
// 2.5, 4.0 and 2.2 ms print median 2.5 and best 2.0.
void measure(QTextStream &out, const QString &what, const std::function<int()> &read)
{
    QList<double> times;
    int rows = 0;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        rows = read();
        // Nanoseconds divided by 1e6 give milliseconds with fractions.
        times << timer.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    out << what << u": "_s << rows << u" rows, median "_s
        << QString::number(times.at(kRuns / 2), 'f', 1) << u" ms, best "_s
        << QString::number(times.first(), 'f', 1) << u" ms"_s << Qt::endl;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    test::TestFarm farm;
    DataModule &dm = farm.dm();
    // The farm is filled before any timing, so the fill's time is not counted.
    fillFarm(dm);
    out << kCages << u" cages, "_s << kRuns << u" runs each"_s << Qt::endl;

    measure(out, u"sp_kletki (register)"_s, [&] { return readCageRegister(dm)->size(); });
    measure(out, u"sp_kletki_2 (picker)"_s, [&] { return readCagePickerList(dm)->size(); });
    measure(out, u"counts statement"_s, [&] {
        // Expects 250 + 100 + 50 = 400 busy cages and 100 free; any other figures stop the
        // program. The check runs inside each timed run.
        const CageCounts c = cageCounts(dm).value();
        if (c.total != kCages || c.busy != 400 || c.free != 100)
            qFatal("Unexpected counts %d/%d/%d", c.total, c.busy, c.free);
        return 1;
    });
    return 0;
}

// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "documents/list_printout.h"
#include "fixed_measurer.h"

#include <QTest>

using namespace hutch;
using namespace hutch::print;
using namespace hutch::test;
using namespace Qt::StringLiterals;

// Builds one list of 120 rows and checks the whole paged result: the column titles are on every
// page, items stay inside the landscape content area, each row is printed once and in order, and
// the texts before and after the table are placed.
class TestListPrintout : public QObject
{
    Q_OBJECT

private slots:
    void pagesEveryRowOnceUnderItsTitles()
    {
        FixedMeasurer measurer;
        ListPrintout list;
        list.title = u"Список по состоянию на 01.11.2025"_s;
        list.before = u"Позиций всего: 120"_s;
        list.after = u"Итого окролов: 7"_s;
        // Row 5 carries a note of one word repeated 60 times, so its cell in the 300-wide column
        // must wrap over several lines.
        list.columns = {{u"Имя"_s, 100}, {u"Примечание"_s, 300}};
        for (int i = 0; i < 120; ++i)
            list.rows.append({u"Кличка %1"_s.arg(i),
                              i == 5 ? QString(u"длинное "_s).repeated(60) : QString()});
        const Document document = buildListPrintout(list);
        // The paging checks below only mean something if 120 rows overflow a single page.
        QVERIFY(document.pageCount() > 1);
        QStringList names;
        for (const Page &page : document.pages) {
            QVERIFY(page.texts().contains(u"Примечание"_s));
            for (const Primitive &item : page.items) {
                QVERIFY(item.rect.top() + item.rect.height() <= kLandscapeContentBottom);
                // No item may reach past the long A4 side less 100 units.
                QVERIFY(item.rect.left() + item.rect.width() <= kA4Long - 100);
                if (item.text.startsWith(u"Кличка"_s))
                    names.append(item.text);
            }
        }
        // Counting the names over all pages catches rows lost or repeated at a page break; the
        // loop below then checks their order.
        QCOMPARE(names.size(), 120);
        for (int i = 0; i < 120; ++i)
            QCOMPARE(names.at(i), u"Кличка %1"_s.arg(i));
        QVERIFY(document.pages.first().texts().contains(u"Позиций всего: 120"_s));
        QVERIFY(document.pages.last().texts().contains(u"Итого окролов: 7"_s));
        // The long note's row is as high as its wrapped text.
        for (const Primitive &item : document.pages.first().items) {
            if (item.text.startsWith(u"длинное"_s)) {
                // The expected height is measured with a default PageFont, so it matches only if
                // the note is set in that font.
                PageFont font;
                QCOMPARE(item.rect.height(),
                         measurer.wrappedHeight(font, item.rect.width(), item.text));
            }
        }
    }
};

QTEST_MAIN(TestListPrintout)
#include "test_list_printout.moc"

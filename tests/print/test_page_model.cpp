// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#include "fixed_measurer.h"
#include "page/page_builder.h"
#include "page/page_painter.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace hutch;
using namespace hutch::print;
using namespace Qt::StringLiterals;

namespace {

/** The pages of a PDF file, counted by their page objects. */
int pdfPageCount(const QByteArray &pdf)
{
    int count = 0;
    // Each "/Type /Page" match counts as a page unless the next byte is "s", which marks the
    // "/Type /Pages" tree node; 11 is the length of "/Type /Page".
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1)) {
        if (pdf.mid(at + 11, 1) != "s")
            ++count;
    }
    return count;
}

/** The streams of a PDF file, inflated where they are compressed. */
QList<QByteArray> pdfStreams(const QByteArray &pdf)
{
    QList<QByteArray> streams;
    // Each "stream\n" begins a stream, except where it is the tail of "endstream\n", which the
    // check on the three bytes before it skips.
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at + 1)) {
        if (at >= 3 && pdf.mid(at - 3, 3) == "end")
            continue;
        // 7 is the length of "stream\n", so the data begins right after the line break.
        const qsizetype begin = at + 7;
        const qsizetype end = pdf.indexOf("endstream", begin);
        // A stream with no closing "endstream" ends the scan with the streams found so far.
        if (end < 0)
            break;
        const QByteArray raw = pdf.mid(begin, end - begin);
        // qUncompress wants the size up front; a generous guess is enough.
        QByteArray sized(4, '\0');
        // The guess is written big-endian as the 4-byte size prefix qUncompress reads; a 100-byte
        // stream gives 100 * 50 + 4096 = 9096.
        const quint32 guess = quint32(raw.size()) * 50 + 4096;
        for (int i = 0; i < 4; ++i)
            sized[i] = char(guess >> (24 - 8 * i));
        const QByteArray inflated = qUncompress(sized + raw);
        // A stream that does not inflate comes back empty from qUncompress, so its raw bytes are
        // kept; this lets uncompressed streams through as they are.
        streams.append(inflated.isEmpty() ? raw : inflated);
    }
    return streams;
}

/**
 * The text a PDF shows, read back through the fonts' ToUnicode maps: every
 * glyph shown, in drawing order (the writer places words by position, so
 * there are no blanks between them).
 */
QString pdfText(const QByteArray &pdf)
{
    const QList<QByteArray> streams = pdfStreams(pdf);
    // Maps glyph codes to the text they stand for, gathered from the ToUnicode maps before any
    // shown text is read.
    QHash<uint, QString> glyphs;
    // Matches a bfrange entry in array form, "<first> <last> [<u1> <u2> ...]"; only the first code
    // and the array are used.
    static const QRegularExpression range(
        QStringLiteral(R"(<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*\[([^\]]*)\])"));
    static const QRegularExpression item(QStringLiteral(R"(<([0-9A-Fa-f]+)>)"));
    for (const QByteArray &stream : streams) {
        // Only streams holding "beginbfrange" are read as maps here, and the second pass skips
        // those same streams, so map text is never taken for shown text.
        if (!stream.contains("beginbfrange"))
            continue;
        const QString text = QString::fromLatin1(stream);
        for (const QRegularExpressionMatch &m : range.globalMatch(text)) {
            uint glyph = m.captured(1).toUInt(nullptr, 16);
            // Glyphs are numbered up from the first code, one per array item: "<0003> <0005>
            // [<0041> <0042> <0043>]" maps glyphs 3, 4 and 5 to those three UTF-16 units.
            for (const QRegularExpressionMatch &u : item.globalMatch(m.captured(3)))
                glyphs.insert(glyph++, QString(QChar(char16_t(u.captured(1).toUInt(nullptr, 16)))));
        }
    }
    QString shown;
    // Only 4-hex-digit strings shown with Tj are read; a glyph missing from the map adds nothing
    // to the text.
    static const QRegularExpression show(QStringLiteral(R"(<([0-9A-Fa-f]{4})> Tj)"));
    for (const QByteArray &stream : streams) {
        if (stream.contains("beginbfrange"))
            continue;
        for (const QRegularExpressionMatch &m : show.globalMatch(QString::fromLatin1(stream)))
            shown += glyphs.value(m.captured(1).toUInt(nullptr, 16));
    }
    return shown;
}

// Writes each UTF-16 unit as two bytes, high byte first, which is the form the test searches the
// PDF bytes for to find the document title.
QByteArray utf16(const QString &text)
{
    QByteArray out;
    for (QChar c : text) {
        out.append(char(c.unicode() >> 8));
        out.append(char(c.unicode() & 0xff));
    }
    return out;
}

// A landscape document of two pages, each holding one text, with a title and a subject; the PDF
// test uses it to check the page count, the title and the order of the texts.
Document twoPages()
{
    PageBuilder builder(Orientation::Landscape);
    builder.setFontSize(12);
    builder.drawTextInRect(box(100, 100, 2000, 150), QStringLiteral("Первая"), TextFormat::Left);
    builder.newPage();
    builder.drawCell(box(100, 100, 300, 150), QStringLiteral("Вторая"), TextFormat::Centred);
    return builder.finish(QStringLiteral("Ведомость"), QStringLiteral("Ноябрь"));
}

} // namespace

class TestPageModel : public QObject
{
    Q_OBJECT

private slots:
    void amounts_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // Each row gives decimals, value and the expected text: a comma marks the decimals, and
        // any value that rounds to zero, negative ones included, prints as an empty string.
        QTest::newRow("zero is empty") << 2 << 0.0 << QString();
        QTest::newRow("money") << 2 << 12.5 << u"12,50"_s;
        QTest::newRow("quantity") << 1 << 3.25 << u"3,3"_s;
        QTest::newRow("whole") << 0 << 7.0 << u"7"_s;
        QTest::newRow("rounds to zero: empty") << 2 << 0.004 << QString();
        QTest::newRow("never -0.00") << 2 << -0.004 << QString();
        QTest::newRow("whole rounds to zero") << 0 << 0.4 << QString();
        QTest::newRow("negative") << 2 << -105.0 << u"-105,00"_s;
        QTest::newRow("half a kopeck up") << 2 << 0.005 << u"0,01"_s;
        // Groups of thousands are split by no-break spaces (U+00A0), and 1234567.891 rounds to two
        // decimals, giving 1 234 567,89.
        QTest::newRow("large") << 2 << 1234567.891 << u"1\u00A0234\u00A0567,89"_s;
    }
    void amounts()
    {
        QFETCH(int, decimals);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(formatAmount(decimals, value), text);
    }

    void pixelsAreDesignPixels()
    {
        // At 96 pixels to the inch, 96 pixels make 25.4 mm, or 254 tenths of a millimetre; 1000 *
        // 254 / 96 = 2645.8 rounds to 2646, and 500 gives 1322.9, which rounds to 1323.
        QCOMPARE(pixelsToLoMetric(1000), 2646);
        QCOMPARE(pixelsToLoMetric(500), 1323);
        QCOMPARE(pixelsToLoMetric(96), 254);
    }

    void cellFramesAndPadsItsValue()
    {
        PageBuilder builder(Orientation::Portrait);
        builder.drawCell(box(100, 200, 400, 250), std::nullopt, TextFormat::Right);
        builder.drawCell(box(400, 200, 600, 250), QString(), TextFormat::Right);
        builder.drawCell(box(600, 200, 900, 250), QStringLiteral("12.50"), TextFormat::Right);
        const Document document = builder.finish(QStringLiteral("t"));
        const QList<Primitive> &items = document.pages.first().items;
        // Three frames and one text: neither the std::nullopt cell nor the empty-string cell adds
        // a text item.
        QCOMPARE(items.size(), 4);
        QCOMPARE(items.at(0).kind, Primitive::Kind::Frame);
        QCOMPARE(items.at(1).kind, Primitive::Kind::Frame);
        QCOMPARE(items.at(2).rect, box(600, 200, 900, 250));
        QCOMPARE(items.at(3).kind, Primitive::Kind::Text);
        // The text is inset 12 units left and right and 6 top and bottom: 600 + 12 = 612, 900 - 12
        // = 888, 200 + 6 = 206, 250 - 6 = 244.
        QCOMPARE(items.at(3).rect, box(612, 206, 888, 244));
        QCOMPARE(items.at(3).format, TextFormat::Right);
    }

    void newPageStartsWithTheDefaultFont()
    {
        PageBuilder builder(Orientation::Landscape);
        builder.setFontSize(14);
        builder.setBold(true);
        builder.newPage();
        QCOMPARE(builder.font(), PageFont());
        QCOMPARE(builder.pageCount(), 2);
        // Landscape pages are 2970 by 2100 units, which is A4 in tenths of a millimetre, and
        // finish() still yields a document when the title is empty.
        QCOMPARE(builder.finish(QString()).pages.last().size(), QSize(2970, 2100));
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("name");
        // The name is the title, a space, the subject and ".pdf".
        QTest::newRow("title and subject") << u"Племенное свидетельство"_s << u"Зорька"_s
                                           << u"Племенное свидетельство Зорька.pdf"_s;
        QTest::newRow("forbidden characters") << u"Ведомость 01/11"_s << u"a:b*c?\"<>|\\"_s
                                              << u"Ведомость 0111 abc.pdf"_s;
        // When nothing is left of the name, the fallback "Документ.pdf" is used; leading dots are
        // stripped so the result is not a hidden file.
        QTest::newRow("nothing left") << u"///"_s << QString() << u"Документ.pdf"_s;
        QTest::newRow("no hidden file") << u"..x"_s << QString() << u"x.pdf"_s;
    }
    void fileNames()
    {
        QFETCH(QString, title);
        QFETCH(QString, subject);
        QFETCH(QString, name);
        Document document;
        document.title = title;
        document.subject = subject;
        QCOMPARE(suggestedPdfName(document), name);
    }

    void pdfHoldsEveryPageAndTheTitle()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("out.pdf"));
        QVERIFY(writePdf(twoPages(), path).ok());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        QCOMPARE(pdfPageCount(pdf), 2);
        // The title and the subject are joined by " — " and stored as UTF-16 bytes, so utf16()
        // builds the bytes to search for.
        QVERIFY(pdf.contains(utf16(QStringLiteral("Ведомость — Ноябрь"))));
        const QString text = pdfText(pdf);
        // The first page's text must come before the second's; if the check fails, the extracted
        // text is printed.
        QVERIFY2(text.contains(u"Первая"_s) && text.contains(u"Вторая"_s)
                     && text.indexOf(u"Первая"_s) < text.indexOf(u"Вторая"_s),
                 qPrintable(text));
    }

    void failedPdfKeepsTheOldFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("out.pdf"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        // Writing an empty Document fails, and the file already at the path must keep its old
        // bytes.
        QVERIFY(!writePdf(Document(), path).ok());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("old"));
        // A folder that does not exist makes the write fail with an error that starts with "Не
        // удалось записать файл".
        const Status missing = writePdf(twoPages(), folder.filePath(QStringLiteral("no/such/out.pdf")));
        QVERIFY(!missing.ok());
        QVERIFY(missing.error().startsWith(u"Не удалось записать файл"_s));
    }
};

QTEST_MAIN(TestPageModel)
#include "test_page_model.moc"

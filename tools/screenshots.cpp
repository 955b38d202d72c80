// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
// Takes the README's pictures: the sample farm in a temporary folder, the
// main window at a common laptop size with each of its lists, and the
// windows of the farm's daily work, each grabbed to a PNG file.  Runs
// headless (QT_QPA_PLATFORM=offscreen).
#include "common/print_preview_window.h"
#include "common/translations.h"
#include "core/about_dialog.h"
#include "core/data_module.h"
#include "core/main_window.h"
#include "core/settings_window.h"
#include "documents/certificate.h"
#include "documents/tabular_reports.h"
#include "core/splash_screen.h"
#include "farm/cash_book_window.h"
#include "farm/feed_window.h"
#include "farm/work_plan_window.h"
#include "graphs/graph_control.h"
#include "graphs/graph_menu_window.h"
#include "graphs/growth_graph_window.h"
#include "graphs/herd_graph_window.h"
#include "herd/kindling.h"
#include "herd/kindling_window.h"
#include "herd/mating_window.h"
#include "herd/passport.h"
#include "herd/passport_window.h"
#include "herd/write_off_window.h"
#include "page/page_painter.h"
#include "reference/lookups_window.h"
#include "reports/certificate_data.h"
#include "reports/report_data.h"
#include "sample/sample_farm.h"
#include "young/cages_window.h"
#include "young/distribution_window.h"
#include "young/weaning_window.h"
#include "young/weighing_vaccination.h"
#include "young/weighing_vaccination_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>

using namespace Qt::StringLiterals;
using namespace hutch;

namespace {

/** What every shot needs: the farm, the main window as parent, the output folder. */
struct Studio
{
    DataModule &dm;
    MainWindow &window;
    QDir out;
    QStringList failures;
    /** Where the sample certificate is saved as PDF; none when empty. */
    QString certificatePdf;

    void save(QWidget &widget, const QString &file)
    {
        widget.show();
        // The main window reads the young stock just after its first frame, and the status
        // bar lays itself out again after that: let both happen before the picture.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        if (!widget.grab().save(out.filePath(file)))
            failures.append(u"Cannot write "_s + out.filePath(file));
        if (&widget != &window)
            widget.close();
    }

    /** The first id a reading statement gives; 0 when none. */
    int firstId(const QString &sql, const QVariantList &params = {})
    {
        return dm.selectValue(sql, params).valueOr(QVariant()).toInt();
    }
};

void mainWindowPage(Studio &s, int page, const QString &file)
{
    s.window.findChild<QTabWidget *>(u"PCMain"_s)->setCurrentIndex(page);
    s.save(s.window, file);
}

void herdPage(Studio &s)
{
    mainWindowPage(s, 0, u"main-window-herd.png"_s);
}

void youngStockPage(Studio &s)
{
    mainWindowPage(s, 3, u"main-window-young-stock.png"_s);
}

/** A doe of the herd with the most litters: every breeding tab has rows. */
void passport(Studio &s)
{
    const int doe = s.firstId(u"select first 1 o.id_m from oper o join v_glavny v on v.id = o.id_m "
                              "where o.deti > 0 group by o.id_m order by count(*) desc, o.id_m"_s);
    for (const auto &[tab, file] :
         QList<std::pair<int, QString>>{{0, u"passport-window.png"_s}, {4, u"passport-litters.png"_s}}) {
        PassportWindow window(s.dm, &s.window);
        window.setSex(1);
        window.setArrival(readPassportKey(s.dm, doe).valueOr({}).arrivalId);
        window.loadPassport(doe);
        window.findChild<QTabWidget *>(u"PageControl1"_s)->setCurrentIndex(tab);
        s.save(window, file);
    }
}

/** The bought-in doe whose sons and grandson the kinship test marks. */
void mating(Studio &s)
{
    const int doe = s.firstId(
        u"select first 1 m.ID from V_GLAVNY m where m.POL = 1 and m.ID_PRIVOZ > 0 and exists "
        "(select * from V_GLAVNY g join V_GLAVNY f on f.ID = g.ID_F where f.ID_M = m.ID) "
        "order by m.ID"_s);
    MatingWindow window(s.dm, QString(), &s.window);
    if (doe == 0 || !window.setDoe(doe)) {
        s.failures.append(u"No doe to mate on the sample farm"_s);
        return;
    }
    // Every breed and the close relatives too, so the picture shows the marks.
    for (const QString &box : {u"cbGeter"_s, u"cbInbr"_s})
        window.findChild<QCheckBox *>(box)->setChecked(true);
    s.save(window, u"mating-window.png"_s);
}

/** The newest mating still waiting for its kindling. */
void kindling(Studio &s)
{
    const int doe = s.firstId(u"select first 1 ID from V_GLAVNY where POL = 1 and S_O_P = '1' "
                              "order by ID"_s);
    const Result<NewestMating> newest = newestMating(s.dm, doe);
    KindlingWindow window(s.dm, &s.window);
    if (!newest || newest->matingId == 0 || !window.setMating(newest->matingId, newest->doeName)) {
        s.failures.append(u"No mating waiting for its kindling on the sample farm"_s);
        return;
    }
    s.save(window, u"kindling-window.png"_s);
}

/** A doe with kits to wean, and a group of the young-stock list as its distribution starts. */
void weaningAndDistribution(Studio &s)
{
    const int doe = s.firstId(u"select first 1 ID from V_GLAVNY where CNTPODSOS > 0 order by ID"_s);
    WeaningWindow weaning(s.dm, &s.window);
    if (doe > 0 && weaning.initForDoe(doe))
        s.save(weaning, u"weaning-window.png"_s);
    else
        s.failures.append(u"No doe with kits to wean on the sample farm"_s);
    const int group = s.firstId(u"select first 1 m.ID from MOLODYE m where m.FLAG = 1 and "
                                "(select sum(KOL) from MOLODYE x where x.OWN = m.OWN) > 1 "
                                "order by m.DT desc, m.ID"_s);
    DistributionWindow distribution(s.dm, &s.window);
    if (group > 0 && distribution.initForGroup(group))
        s.save(distribution, u"distribution-window.png"_s);
    else
        s.failures.append(u"No young-stock group to distribute on the sample farm"_s);
}

/** A doe with sucklings shows both her own doses and theirs. */
void weighingVaccination(Studio &s)
{
    const int doe = s.firstId(u"select first 1 v.ID_PASP from VAKCINACII v join V_GLAVNY g "
                              "on g.ID = v.ID_PASP where v.ID_OPER is not null and g.CNTPODSOS > 0 "
                              "order by v.DT desc"_s);
    if (doe == 0) {
        s.failures.append(u"No doe with vaccinated sucklings on the sample farm"_s);
        return;
    }
    WeighingVaccinationWindow window(s.dm, &s.window);
    window.initForAnimal(doe, animalNameWithCode(s.dm, doe).valueOr(QString()));
    s.save(window, u"weighing-vaccination-window.png"_s);
}

/** A window that opens on the farm as it is, with no animal or row to choose first. */
template <class Window> std::function<void(Studio &)> plain(const QString &file)
{
    return [file](Studio &s) {
        Window window(s.dm, &s.window);
        s.save(window, file);
    };
}

/** The herd today as a pie, the herd over time with a hint, and a doe's growth curve. */
void graphs(Studio &s)
{
    GraphMenuWindow menu(s.dm, &s.window);
    if (menu.showHerdPie())
        s.save(menu, u"herd-pie.png"_s);
    else
        s.failures.append(u"No herd for the pie on the sample farm"_s);

    HerdGraphWindow herd(s.dm, &s.window);
    herd.resize(1000, 600);
    if (herd.load())
        s.save(herd, u"herd-over-time.png"_s);

    const int weighed = s.firstId(u"select first 1 v.ID_PASP from VESA v join V_GLAVNY g "
                                  "on g.ID = v.ID_PASP group by v.ID_PASP "
                                  "order by count(*) desc, v.ID_PASP"_s);
    GrowthGraphWindow growth(s.dm, &s.window);
    growth.resize(1000, 600);
    if (weighed > 0 && growth.showAnimal(weighed))
        s.save(growth, u"growth-curve.png"_s);
    else
        s.failures.append(u"No weighed animal on the sample farm"_s);
}

void workTypes(Studio &s)
{
    LookupsWindow window(s.dm, 4, &s.window);
    s.save(window, u"work-types-window.png"_s);
}

/** The preview of a document, at the size of a laptop's screen above its task bar. */
void preview(Studio &s, print::Document document, const QString &file)
{
    PrintPreviewWindow window(std::move(document), &s.window);
    window.resize(1366, 728);
    s.save(window, file);
}

void certificate(Studio &s)
{
    // A doe of many litters whose parents are on file shows every part of the certificate.
    const int doe = s.firstId(
        u"select first 1 o.ID_M from OPER o join PASPORTA p on p.ID = o.ID_M "
        "left join PASPORTA m on m.ID = p.ID_M left join PASPORTA f on f.ID = p.ID_F "
        "where p.DT_SPIS is null and p.ID_M > 0 and p.ID_F > 0 "
        "group by o.ID_M order by max(iif(m.ID_M > 0, 1, 0) + iif(f.ID_F > 0, 1, 0)) desc, "
        "count(*) desc, o.ID_M"_s);
    const Result<CertificateData> data = readCertificateData(s.dm, doe);
    if (!data) {
        s.failures.append(data.error());
        return;
    }
    print::CertificateHeader header;
    header.farmName = s.dm.options().nameHoz.isEmpty() ? u"Крестьянское хозяйство «Ушастик»"_s
                                                         : s.dm.options().nameHoz;
    header.title = print::certificateTitle(s.dm.options().namePlem, u"П-"_s, u"17"_s);
    const print::Document document = print::buildCertificate(*data, header);
    if (!s.certificatePdf.isEmpty()) {
        if (const Status written = print::writePdf(document, s.certificatePdf); !written)
            s.failures.append(written.error());
    }
    preview(s, document, u"preview-certificate.png"_s);
}

void feedStatement(Studio &s)
{
    const QDate thisMonth(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    const Result<FeedStatement> statement =
        readFeedStatement(s.dm, Period{thisMonth.addMonths(-1), thisMonth});
    if (!statement) {
        s.failures.append(statement.error());
        return;
    }
    preview(s, print::buildFeedStatement(*statement), u"preview-feed-statement.png"_s);
}

void splash(Studio &s)
{
    SplashScreen window(s.dm.versionInfo(), &s.window);
    s.save(window, u"splash-screen.png"_s);
}

int fail(const QString &text)
{
    QTextStream(stderr) << text << Qt::endl;
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    hutch::installRussianQtTexts(app);
    const QStringList args = QApplication::arguments();
    if (args.size() != 2 && args.size() != 3)
        return fail(u"Usage: hutch_screenshots OUTPUT_FOLDER [CERTIFICATE_PDF]"_s);
    const QDir out(args.at(1));
    if (!out.exists() && !QDir().mkpath(out.path()))
        return fail(u"Cannot create "_s + out.path());

    QTemporaryDir home;
    DataModule dm;
    const StartupReport started = dm.startUp(ProgramHome(home.path()));
    if (!started.opened)
        return fail(started.opened.error());
    if (const auto farm = createSampleFarm(dm); !farm)
        return fail(farm.error());

    QStringList failures;
    {
        MainWindow window(dm, home.filePath(u"hutchbook.ini"_s));
        window.resize(1366, 768);
        Studio studio{dm, window, out, {}, args.value(2)};
        const QList<std::function<void(Studio &)>> shots{
            herdPage,
            youngStockPage,
            passport,
            mating,
            kindling,
            weaningAndDistribution,
            weighingVaccination,
            plain<WriteOffWindow>(u"write-off-window.png"_s),
            plain<WorkPlanWindow>(u"work-plan-window.png"_s),
            plain<FeedWindow>(u"feed-window.png"_s),
            plain<CashBookWindow>(u"cash-book-window.png"_s),
            // The reference windows most others take after.
            plain<SettingsWindow>(u"settings-window.png"_s),
            plain<CagesWindow>(u"cages-window.png"_s),
            workTypes,
            certificate,
            feedStatement,
            graphs,
            // The program's icon as the splash and the about window show it.
            splash,
            plain<AboutDialog>(u"about-window.png"_s)};
        for (const auto &shot : shots)
            shot(studio);
        window.close();
        failures = studio.failures;
    }
    dm.shutDown();
    for (const QString &failure : std::as_const(failures))
        fail(failure);
    return failures.isEmpty() ? 0 : 1;
}

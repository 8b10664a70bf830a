// Several workstations on one data folder, killed at random. Each workstation is a process that
// adds, changes and deletes documents through their rules, writing a journal of what it was told
// was stored; beside them one process reads reports in snapshots and one takes backups. At the
// end every database must be whole, every acknowledged save stored as it was acknowledged, no
// number issued twice, and every running figure equal to the sum of its documents.
//
//   stress [--operations N] [--kills N] [--workstations N] [--seed N] [--folder DIR] [--check]

#include "admin/backup/copying.h"
#include "reports/receivings/receiving_reports.h"
#include "stress/journal.h"
#include "stress/kinds.h"
#include "stress/sharing.h"
#include "support/installation.h"
#include "support/integrity.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <iostream>

namespace tarvo::stress {
namespace {

using test::Station;

// One set of settings serves both the process that directs the run and its workers. parse() fills
// the members by position, so a new or moved member needs the same change in its return list. A
// worker is given only role, index, folder and seed and has the defaults for the rest.
struct Options {
    int operations = 600;
    int kills = 6;
    int workstations = 8;
    quint64 seed = 1;
    int timeoutSeconds = 1800;
    QString folder;
    QString role;
    int index = 0;
    bool checkOnly = false;
};

// Worker 3 of role "workstation" writes to <folder>/stress/workstation-3.log. A restarted process
// gets the same role and index and so finds its own journal again.
QString journalOf(const QString& folder, const QString& role, int index)
{
    return QString("%1/stress/%2-%3.log").arg(folder, role).arg(index);
}

// The stop signal is the mere existence of a file, which every process can see without a channel
// to its parent. The workers look between two rounds of work, so whatever was begun is finished
// first.
bool isStopped(const QString& folder)
{
    return QFile::exists(folder + "/stress/stop");
}

void say(const QString& text)
{
    std::cout << text.toStdString() << std::endl;
}

// ---- The workstation ------------------------------------------------------------------------

RowId addDocument(Station& station, Journal& journal, const Kind& kind, Random& random, const QString& tag)
{
    Document input = kind.make(station.ws.db(), random, tag);
    // Written before the save: a kill between this line and the acknowledgement below then leaves
    // a trace, and the check can treat the document as in doubt instead of as a fault.
    journal.begin("new", kind.name, input.header.value(kind.rules.key()).toString());
    const Document stored = saveDocument(station.ws, kind.rules, std::move(input));
    // The digest is taken from what saveDocument returned, not from the input, because the check
    // compares it with what is read back from the database.
    journal.saved(kind.name, stored.header.id(), stored.header.value(kind.rules.key()).toString(),
                  digestOf(stored, kind.movedByOthers));
    return stored.header.id();
}

void changeDocument(Station& station, Journal& journal, const Kind& kind, Random& random, RowId id)
{
    journal.begin("edit", kind.name, QString::number(id));
    const std::optional<Document> opened = kind.rules.read(station.ws.db(), id);
    if (!opened)
        throw std::runtime_error("an own document is gone");
    // The change is made on a copy, since the save also needs the document as it was opened, to be
    // handed over beside the new content.
    Document input = *opened;
    kind.change(input, random);
    const Document stored = saveDocument(station.ws, kind.rules, std::move(input), &*opened);
    journal.saved(kind.name, stored.header.id(), stored.header.value(kind.rules.key()).toString(),
                  digestOf(stored, kind.movedByOthers));
}

void removeDocument(Station& station, Journal& journal, const Kind& kind, RowId id)
{
    journal.begin("delete", kind.name, QString::number(id));
    deleteDocument(station.ws, kind.rules, id);
    // Reached only if the deletion did not throw, so a refused or failed deletion is never
    // acknowledged and the document is still expected.
    journal.deleted(kind.name, id);
}

// Does random deeds until the stop file appears. A killed workstation is started again with the
// same arguments, so all it knows of its earlier life comes from its journal: the number of deeds
// and the documents it owns. It changes and deletes only its own documents and the shared ones,
// which lets the check say what each should hold.
int runWorkstation(const Options& options)
{
    const QString path = journalOf(options.folder, "workstation", options.index);
    Ledger own;
    own.read(path);
    auto owned = own.owned(path);
    Journal journal(path);
    // The deeds already done are part of the seed, so a restarted process goes on with other
    // choices instead of repeating its first ones. With seed 1, index 2 and 50 deeds the sum is
    // 1000003 + 15838 + 50 = 1015891.
    Random random(options.seed * 1'000'003 + quint64(options.index) * 7919 + quint64(own.deeds));
    Station station(options.folder);
    const QList<SharedDocument> shared = sharedDocuments(options.folder);

    // Counting goes on from the journal's deeds and not from 0, because the number becomes part of
    // the tag of new documents, which must be unique.
    for (int deed = own.deeds; !isStopped(options.folder); ++deed) {
        const Kind& kind = kinds()[random() % kinds().size()];
        // Positions in `owned` of this kind's documents. They are gathered anew for each deed, as
        // a removal shifts the positions behind it.
        const auto mine = [&] {
            QList<qsizetype> positions;
            for (qsizetype n = 0; n < owned.size(); ++n)
                if (owned[n].first == kind.name)
                    positions += n;
            return positions;
        }();
        // With shared documents, 80 to 99 edits one of them. Of the rest, 0 to 44 adds, 45 to 71
        // changes and 72 to 79 deletes. Without shared documents, deleting takes 72 to 99. While
        // the workstation owns nothing of the kind, the numbers that would change or delete add
        // instead.
        const int choice = int(random() % 100);
        const bool editsShared = !shared.isEmpty() && choice >= 80;
        // Settled before the try, so that both handlers can name what the deed was about.
        const QString subject = editsShared ? QString("shared") : kind.name;
        try {
            if (editsShared) {
                editSharedDocument(station, journal, random, shared, options.index, deed);
            } else if (mine.isEmpty() || choice < 45) {
                const QString tag = QString("W%1-%2").arg(options.index).arg(deed);
                // addDocument runs before the append, so a save that throws leaves nothing in
                // `owned`.
                owned.append({kind.name, addDocument(station, journal, kind, random, tag)});
            } else {
                const qsizetype position = mine[qsizetype(random() % mine.size())];
                if (choice < 72) {
                    changeDocument(station, journal, kind, random, owned[position].second);
                } else {
                    removeDocument(station, journal, kind, owned[position].second);
                    // Only after the deletion has returned: a refused one leaves the document
                    // owned, and later deeds may pick it again.
                    owned.removeAt(position);
                }
            }
        } catch (const Refusal& refusal) {
            // A refusal by the rules is an ordinary outcome here. The final report lists refusals
            // with their counts and does not add them to the faults.
            journal.refused(subject, refusal.box.text);
        } catch (const std::exception& failure) {
            journal.failed(subject, QString::fromUtf8(failure.what()));
        }
    }
    return 0;
}

// ---- Reports and backups beside them ---------------------------------------------------------

int runReports(const Options& options)
{
    Journal journal(journalOf(options.folder, "reports", 0));
    Station station(options.folder);
    while (!isStopped(options.folder)) {
        QStringList differences;
        {
            // Both sides of each comparison must come from one snapshot. Read one after the other
            // from the live database, they could differ merely because a workstation saved in
            // between. The inner block ends the snapshot before the journal is written and the
            // process sleeps.
            const Snapshot snapshot(station.ws.db());
            differences = allDifferences(snapshot, station.ws.settings());
            // The receiving report of the whole year lists what the goods hold in stock.
            const Rows reported = reports::receivingLines(snapshot, {.fromSupplier = "",
                                                                     .toSupplier = "\uffff",
                                                                     .fromGoods = "",
                                                                     .toGoods = "\uffff",
                                                                     .from = Date(2026, 1, 1),
                                                                     .to = Date(2026, 12, 31)});
            // The report adds up lines and the goods carry a running figure, so equal sums show
            // that every receiving moved the stock. This holds only while the report's range
            // covers all goods, suppliers and days the documents use.
            const Decimal inStock = snapshot.select(Query{st::goods}).sum(st::goods.quantity);
            if (reported.sum(st::ipitem.tradeqty) != inStock)
                differences += QString("the receiving report lists %1, the goods hold %2")
                                   .arg(reported.sum(st::ipitem.tradeqty).toString(), inStock.toString());
        }
        for (const QString& difference : differences)
            journal.failed("report", difference);
        QThread::msleep(10);
    }
    return 0;
}

int runBackups(const Options& options)
{
    Journal journal(journalOf(options.folder, "backups", 0));
    Station station(options.folder);
    const QString target = options.folder + "/stress/backup";
    QDir().mkpath(target);
    while (!isStopped(options.folder)) {
        // The administrator's backup: the three files as they stood at one moment. The settings
        // do not change in the run, so they are not copied.
        try {
            admin::backUpDatabases(station.ws.folder().databases(), target, QString());
        } catch (const Error& failure) {
            journal.failed("backup", failure.what());
            // Without a finished backup there is nothing to check, so the next attempt starts at
            // once.
            continue;
        }
        // The copy is checked like the live database. A backup that mixed two moments could hold
        // documents without their effect on the running figures, which allDifferences would show.
        // The settings come from the live station, as the copy has none.
        Database copy(admin::databasesIn(target));
        for (const QString& fault : test::integrityFaults(copy) + allDifferences(copy, station.ws.settings()))
            journal.failed("backup", fault);
        QThread::msleep(50);
    }
    return 0;
}

// ---- The run and its check ------------------------------------------------------------------

/// A process of the run, started again whenever it is killed.
class Worker {
public:
    // Starts this same program in another role. The arguments stay in `process_`, so every later
    // start() repeats them. Standard output is dropped, while error output is passed on to the
    // parent's.
    Worker(const Options& options, const QString& role, int index)
    {
        process_.setProgram(QCoreApplication::applicationFilePath());
        process_.setArguments({"--role", role, "--index", QString::number(index), "--folder", options.folder,
                               "--seed", QString::number(options.seed)});
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.setStandardOutputFile(QProcess::nullDevice());
        start();
    }

    void start()
    {
        process_.start();
        if (!process_.waitForStarted())
            throw std::runtime_error("cannot start a workstation");
    }

    void kill()
    {
        // The process gets no chance to clean up or finish a write, which is the case under test.
        // Waiting for its end comes before the restart, because a QProcess that still runs cannot
        // be started and two processes must not share one journal.
        process_.kill();
        process_.waitForFinished();
        start();
    }

    /// False when it ended of itself before it was told to stop, or would not stop.
    bool stop()
    {
        if (process_.state() == QProcess::NotRunning)
            return false;
        // The stop file must exist before this call, or the wait runs its full 60 seconds. Any
        // exit but a normal one with code 0 counts as a failure.
        if (process_.waitForFinished(60'000))
            return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
        // A process that ignores the stop file is ended here, so that none still writes while the
        // databases are checked.
        process_.kill();
        process_.waitForFinished();
        return false;
    }

    bool hasDied() const { return process_.state() == QProcess::NotRunning; }

private:
    QProcess process_;
};

/// Counts the deeds begun, reading only what each journal gained since the last look.
class DeedCounter {
public:
    explicit DeedCounter(QStringList paths) : paths_(std::move(paths)), offsets_(paths_.size()) {}

    int count()
    {
        for (qsizetype n = 0; n < paths_.size(); ++n) {
            // A journal that does not exist yet is passed over and looked at again in the next
            // call.
            QFile file(paths_[n]);
            if (!file.open(QIODevice::ReadOnly) || !file.seek(offsets_[n]))
                continue;
            const QByteArray added = file.readAll();
            // Only whole lines are counted, as the last one may still be in the writing. Without a
            // line end lastIndexOf gives -1, so `end` is 0 and nothing is consumed.
            const qsizetype end = added.lastIndexOf('\n') + 1;
            // The line end put in front lets a "begin" at the very start of the new part match
            // too. If "begin\tnew\nsaved\tx\nbeg" was added, `end` is 18, one deed is counted and
            // "beg" is read again next time.
            deeds_ += int(("\n" + added.left(end)).count("\nbegin\t"));
            offsets_[n] += end;
        }
        return deeds_;
    }

private:
    QStringList paths_;
    std::vector<qint64> offsets_;
    int deeds_ = 0;
};

// Compares both ways: each stored document against the journals, then each acknowledged one
// against the database. It adds the number of documents found per kind to `stored`. Nothing may
// write to the database meanwhile.
QStringList checkDocuments(Database& db, const Ledger& ledger, const QList<SharedDocument>& shared,
                           QMap<QString, int>& stored)
{
    QStringList faults;
    for (const Kind& kind : kinds()) {
        const QMap<RowId, Expected> expected = ledger.documents.value(kind.name);
        int unexpected = 0;
        QSet<QString> keys;
        for (const RowId id : db.selectIds(Query{kind.rules.header->table()})) {
            const std::optional<Document> document = kind.rules.read(db, id);
            const QString key = document->header.value(kind.rules.key()).toString();
            // Keys that begin with G or S are skipped for every kind, so a kind whose own keys
            // began with them would go unchecked.
            if (key.startsWith(u'G') || key.startsWith(u'S'))
                continue; // The common masters.
            if (std::ranges::any_of(shared, [&](const SharedDocument& each) {
                    return each.kind == kind.name && each.id == id;
                }))
                continue; // Checked field by field.
            ++stored[kind.name];
            if (keys.contains(key))
                faults += QString("%1 %2 is stored twice").arg(kind.name, key);
            keys += key;
            const auto wanted = expected.constFind(id);
            if (wanted == expected.constEnd()) {
                // A process killed between the save and its acknowledgement leaves a document that
                // no journal knows by id. That is judged below by number only.
                ++unexpected;
            } else if (!wanted->isInDoubt && !wanted->isPresent) {
                // A document in doubt had a deed begun but not acknowledged, so its old and its
                // new state are both accepted and neither its presence nor its digest is compared.
                faults += QString("%1 %2 was deleted but is stored").arg(kind.name, key);
            } else if (!wanted->isInDoubt && digestOf(*document, kind.movedByOthers) != wanted->digest) {
                faults += QString("%1 %2 differs from its acknowledged save").arg(kind.name, key);
            }
        }
        // With 2 new documents in doubt, up to 2 unknown ones are accepted, since each of those
        // saves may or may not have gone through. A third has no explanation and is a fault.
        if (unexpected > ledger.newInDoubt.value(kind.name))
            faults += QString("%1: %2 documents no save acknowledged").arg(kind.name).arg(unexpected);
        // The loop above sees only what is stored, so a lost document has to be looked for from
        // the journals' side.
        for (auto document = expected.begin(); document != expected.end(); ++document)
            if (document->isPresent && !document->isInDoubt && !kind.rules.read(db, document.key()))
                faults += QString("%1 %2 was acknowledged but is missing").arg(kind.name, document->key);
        // Finds lines left behind without their header, as a save or deletion carried out only in
        // part would leave them. Kinds without lines are skipped.
        if (kind.rules.lines) {
            const Field& lineKey = kind.rules.lines->key;
            for (const Row& line : db.select(Query{kind.rules.lines->table()}))
                if (!db.exists(kind.rules.key(), line.value(lineKey)))
                    faults += QString("%1: a line of %2 has no document")
                                  .arg(kind.name, line.value(lineKey).toString());
        }
    }
    return faults;
}

// The number of workstations decides which journals are read. A --check therefore needs the same
// --workstations as the run it checks, or documents of the omitted journals look unacknowledged.
QStringList workstationJournals(const Options& options)
{
    QStringList journals;
    for (int n = 0; n < options.workstations; ++n)
        journals += journalOf(options.folder, "workstation", n);
    return journals;
}

struct RunOutcome {
    QStringList faults;
    int kills = 0;
    double seconds = 0;
};

/// Runs the workstations, reports and backups until the operations are done, killing them as
/// the seed says.
RunOutcome runWorkers(const Options& options)
{
    // A run starts from nothing: whatever the given folder held is deleted, including the stop
    // file and journals of an earlier run.
    QDir(options.folder).removeRecursively();
    QDir().mkpath(options.folder + "/stress");
    {
        // The masters and shared documents must be stored before the first worker starts, as new
        // documents refer to the masters and each workstation reads the list of shared documents
        // once, at its start. The block closes this station before then.
        Station station(options.folder);
        station.set(option::orderNumbering, "0");
        {
            Transaction tx(station.ws.db());
            storeCommonMasters(tx);
            tx.commit();
        }
        // A generator of its own, so that what is drawn for the shared documents does not move the
        // kills drawn from the plain seed below.
        Random random(options.seed + 1);
        storeSharedDocuments(station, options.folder, options.workstations, random);
    }

    QElapsedTimer clock;
    clock.start();
    std::vector<std::unique_ptr<Worker>> workers;
    for (int n = 0; n < options.workstations; ++n)
        workers.push_back(std::make_unique<Worker>(options, "workstation", n));
    workers.push_back(std::make_unique<Worker>(options, "reports", 0));
    workers.push_back(std::make_unique<Worker>(options, "backups", 0));

    Random random(options.seed);
    DeedCounter counter(workstationJournals(options));
    RunOutcome outcome;
    int& kills = outcome.kills;
    QStringList& faults = outcome.faults;
    // The kills fall at random among the operations.
    std::vector<int> killAt;
    // Each kill gets a number of deeds from 0 to operations - 1, and max() keeps the remainder
    // defined when no operations are asked for. The seed fixes these numbers, but not what the
    // processes are doing at that moment.
    for (int n = 0; n < options.kills; ++n)
        killAt.push_back(int(random() % quint64(std::max(1, options.operations))));
    std::ranges::sort(killAt);
    for (int deeds = 0; deeds < options.operations; deeds = counter.count()) {
        // The multiplication is done in 64 bits. After a timeout the workers are still stopped in
        // the usual way, and what they stored is checked.
        if (clock.elapsed() > options.timeoutSeconds * 1000LL) {
            faults += "the run did not finish in time";
            break;
        }
        for (const auto& worker : workers)
            if (worker->hasDied()) {
                faults += "a process of the run ended by itself";
                worker->start();
            }
        // `kills` is both the number done and the position of the next. With 120, 120 and 430 in
        // `killAt`, a count of 125 brings two kills and the third waits for 430.
        while (kills < int(killAt.size()) && killAt[std::size_t(kills)] <= deeds) {
            // A pause of 0 to 39 ms lets the kill fall at any point of a deed and not just after a
            // look at the journals.
            QThread::msleep(random() % 40);
            workers[random() % workers.size()]->kill();
            ++kills;
        }
        QThread::msleep(5);
    }
    QFile stop(options.folder + "/stress/stop");
    stop.open(QIODevice::WriteOnly);
    // All workers see the stop file at about the same time, so waiting for them one after another
    // costs little more than the slowest.
    for (const auto& worker : workers)
        if (!worker->stop())
            faults += "a process of the run did not stop";
    // Taken after the last process has ended, because the deeds finished while stopping are in the
    // journals too and count in the rate.
    outcome.seconds = double(clock.elapsed()) / 1000;
    return outcome;
}

int runAll(Options options)
{
    // Declared before the station, so it is destroyed after it and the databases are closed before
    // a temporary folder is removed. A folder named by the user is kept.
    QTemporaryDir temporary;
    if (options.folder.isEmpty())
        options.folder = temporary.path();
    // With --check this stays as it is, with no kills and 0 seconds, which is why the rate below
    // guards against dividing by zero.
    RunOutcome outcome;
    if (!options.checkOnly)
        outcome = runWorkers(options);
    QStringList& faults = outcome.faults;
    const int kills = outcome.kills;
    const double seconds = outcome.seconds;
    const QStringList journals = workstationJournals(options);

    // One ledger takes in all journals, as numbers and running figures are common to all
    // workstations. The journals of reports and backups bring in what those two processes found.
    Ledger ledger;
    for (const QString& journal : journals + QStringList{journalOf(options.folder, "reports", 0),
                                                         journalOf(options.folder, "backups", 0)})
        ledger.read(journal);
    faults += ledger.faults;

    Station station(options.folder);
    Database& db = station.ws.db();
    faults += test::integrityFaults(db);
    QMap<QString, int> stored;
    faults += checkDocuments(db, ledger, sharedDocuments(options.folder), stored);
    faults += checkSharedDocuments(db, options.folder, ledger, journals);
    faults += allDifferences(db, station.ws.settings());

    // Adds the known documents whose last deed has no acknowledgement and the new ones that may or
    // may not be stored.
    int inDoubt = 0;
    for (const auto& kind : ledger.documents)
        inDoubt += int(std::ranges::count_if(kind, &Expected::isInDoubt));
    for (const int count : ledger.newInDoubt)
        inDoubt += count;
    QStringList counts;
    for (auto kind = stored.begin(); kind != stored.end(); ++kind)
        counts += QString("%1 %2").arg(kind.key()).arg(*kind);
    say(QString("%1 operations (%2 acknowledged) by %3 workstations, %4 kills, %5 left in doubt, in %6 s "
                "(%7 operations a second)")
            .arg(ledger.deeds)
            .arg(ledger.acknowledged)
            .arg(options.workstations)
            .arg(kills)
            .arg(inDoubt)
            .arg(seconds, 0, 'f', 1)
            .arg(seconds > 0 ? ledger.deeds / seconds : 0.0, 0, 'f', 0));
    say("stored: " + counts.join(", "));
    for (auto refusal = ledger.refusals.begin(); refusal != ledger.refusals.end(); ++refusal)
        say(QString("refused %1 times: %2").arg(*refusal).arg(refusal.key()));
    // A process that meets a fault again and again reports it each time: it is said once.
    QStringList distinct;
    QMap<QString, int> repeats;
    // The first sight of a fault puts it in the list, so the order of discovery is kept. A fault
    // met three times gives one line ending in "(3 times)". At most 50 are printed, but the result
    // depends on all.
    for (const QString& fault : faults)
        if (repeats[fault]++ == 0)
            distinct += fault;
    for (const QString& fault : distinct.mid(0, 50))
        say("FAULT " + fault + (repeats[fault] > 1 ? QString(" (%1 times)").arg(repeats[fault]) : QString()));
    say(QString("%1 passed, %2 failed").arg(faults.isEmpty() ? 1 : 0).arg(faults.isEmpty() ? 0 : 1));
    // 0 means no fault and 1 means faults. An exception that reaches main() gives 2.
    return faults.isEmpty() ? 0 : 1;
}

Options parse(const QCoreApplication& application)
{
    QCommandLineParser parser;
    const QCommandLineOption operations("operations", "Operations in all.", "N", "600");
    const QCommandLineOption kills("kills", "Processes killed.", "N", "6");
    const QCommandLineOption workstations("workstations", "Workstations.", "N", "8");
    const QCommandLineOption seed("seed", "Seed of the random choices.", "N", "1");
    const QCommandLineOption timeout("timeout", "Seconds before the run gives up.", "N", "1800");
    const QCommandLineOption folder("folder", "Program folder, kept afterwards.", "DIR");
    const QCommandLineOption role("role", "Internal.", "ROLE");
    const QCommandLineOption index("index", "Internal.", "N", "0");
    const QCommandLineOption check("check", "Only check the folder of an earlier run.");
    parser.addOptions({operations, kills, workstations, seed, timeout, folder, role, index, check});
    parser.addHelpOption();
    parser.process(application);
    // The values follow the order of the members of Options. The parser's defaults always replace
    // those of the struct, so the two must be kept alike. Text that is not a number becomes 0.
    return {parser.value(operations).toInt(),
            parser.value(kills).toInt(),
            parser.value(workstations).toInt(),
            parser.value(seed).toULongLong(),
            parser.value(timeout).toInt(),
            parser.value(folder),
            parser.value(role),
            parser.value(index).toInt(),
            parser.isSet(check)};
}

} // namespace
} // namespace tarvo::stress

int main(int argc, char** argv)
{
    using namespace tarvo::stress;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QCoreApplication arguments(argc, argv);
    const Options options = parse(arguments);
    try {
        // The worker roles come from Worker, which starts this program with --role. Without a
        // known role the process directs the run itself.
        if (options.role == "workstation")
            return runWorkstation(options);
        if (options.role == "reports")
            return runReports(options);
        if (options.role == "backups")
            return runBackups(options);
        return runAll(options);
    } catch (const std::exception& failure) {
        // A worker's message reaches the console through its forwarded error output, and its exit
        // code 2 makes Worker::stop() return false.
        std::cerr << failure.what() << std::endl;
        return 2;
    }
}

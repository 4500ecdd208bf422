// The lock and the socket that keep one window per settings file: a later copy
// is turned away while the first runs, and no way out of the first leaves
// them in the runtime folder, except a kill, after which the next copy takes
// them over. Each copy is this program started again with --copy.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "device/endprocess.h"
#include "shell/singleinstance.h"

using namespace sedma;

namespace {

const std::string kSettings = "/home/player/.config/sedma/sedma.ini";

// A copy that holds the lock and listens, says so on stdout, and at a line
// on stdin ends the way its argument names.
int RunCopy(int argc, char** argv, const std::string& way) {
  QCoreApplication app(argc, argv);
  SingleInstance instance(kSettings);
  if (!instance.First()) return 3;
  instance.ListenForLaterCopies([](const std::string&) {});
  std::cout << "ready" << std::endl;
  std::string line;
  std::getline(std::cin, line);
  if (way == "at-once") EndProcessNow(0);
  if (way == "exit") std::exit(0);
  return 0;  // the ordinary way: the instance goes with main's end
}

QStringList Marks(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral("sedma-*")}, QDir::AllEntries | QDir::System | QDir::Hidden);
}

}  // namespace

class SingleInstanceTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(runtime_.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
  }

  void cleanup() {
    // What one case leaves must not be the next case's.
    for (const QString& name : Marks(runtime_.path())) QFile::remove(runtime_.filePath(name));
  }

  void EveryWayOutButAKillRemovesTheLockAndTheSocket_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("left");
    QTest::newRow("main returns") << "return" << false;
    QTest::newRow("ended at once") << "at-once" << false;
    QTest::newRow("exit()") << "exit" << false;
    QTest::newRow("killed") << "kill" << true;
  }
  void EveryWayOutButAKillRemovesTheLockAndTheSocket() {
    QFETCH(QString, way);
    QFETCH(bool, left);
    QProcess copy;
    copy.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--copy"), way});
    QVERIFY(copy.waitForReadyRead(10000));
    QCOMPARE(copy.readLine().trimmed(), QByteArray("ready"));
    QCOMPARE(Marks(runtime_.path()).size(), 2);
    {
      SingleInstance later(kSettings);
      QVERIFY(!later.First());
      QVERIFY(later.AskFirstToShow());
    }
    QCOMPARE(Marks(runtime_.path()).size(), 2);  // a later copy takes nothing away

    if (way == "kill") {
      copy.kill();
    } else {
      copy.write("\n");
      copy.closeWriteChannel();
    }
    QVERIFY(copy.waitForFinished(10000));
    if (way != "kill") QCOMPARE(copy.exitCode(), 0);
    QCOMPARE(Marks(runtime_.path()).isEmpty(), !left);

    // The next copy is first in any case, and leaves nothing either.
    {
      SingleInstance next(kSettings);
      QVERIFY(next.First());
      next.ListenForLaterCopies([](const std::string&) {});
      SingleInstance later(kSettings);
      QVERIFY(!later.First());
      QVERIFY(later.AskFirstToShow());
    }
    QCOMPARE(Marks(runtime_.path()), QStringList());
  }

  // A later start hands the first copy the activation token the desktop gave
  // it, which a Wayland compositor asks for before it raises a window; a
  // start without one, or with a text that is no token, hands none.
  void ALaterStartHandsOverItsActivationToken_data() {
    QTest::addColumn<QByteArray>("given");
    QTest::addColumn<QString>("handed");
    QTest::newRow("a token") << QByteArray("sway-token_42.x") << QStringLiteral("sway-token_42.x");
    QTest::newRow("none") << QByteArray() << QString();
    QTest::newRow("not a token") << QByteArray("two words") << QString();
    QTest::newRow("too long") << QByteArray(300, 'a') << QString();
  }
  void ALaterStartHandsOverItsActivationToken() {
    QFETCH(QByteArray, given);
    QFETCH(QString, handed);
    SingleInstance first(kSettings);
    QVERIFY(first.First());
    QStringList tokens;
    first.ListenForLaterCopies([&tokens](const std::string& token) { tokens << QString::fromStdString(token); });
    QProcess later;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (given.isEmpty()) {
      environment.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
    } else {
      environment.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), QString::fromLatin1(given));
    }
    later.setProcessEnvironment(environment);
    later.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--later")});
    QVERIFY(later.waitForStarted(10000));
    QTRY_COMPARE_WITH_TIMEOUT(tokens.size(), 1, 10000);
    if (later.state() != QProcess::NotRunning) QVERIFY(later.waitForFinished(10000));
    QCOMPARE(later.exitCode(), 0);
    QCOMPARE(tokens.front(), handed);
  }

 private:
  QTemporaryDir runtime_;
};

// A later start: asks the first copy to show, as the program does.
int RunLater(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  SingleInstance instance(kSettings);
  return !instance.First() && instance.AskFirstToShow() ? 0 : 3;
}

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--copy") return RunCopy(argc, argv, argv[2]);
  if (argc == 2 && std::string(argv[1]) == "--later") return RunLater(argc, argv);
  QCoreApplication app(argc, argv);
  SingleInstanceTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "singleinstance_test.moc"

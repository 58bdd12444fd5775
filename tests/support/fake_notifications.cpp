// SPDX-License-Identifier: GPL-3.0-or-later
// A desktop notification service of the tests' own, on the session bus a
// test started: it takes the freedesktop name, appends every Notify call it
// gets to the file named on its command line (the application's name, the
// summary and the body, each on a line of its own after a "notify" line,
// the body's line ends as "\n"), answers it as a desktop's service does,
// and prints "READY" once it holds the name.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFile>
#include <cstdio>

namespace {

constexpr const char *kName = "org.freedesktop.Notifications";

class Recorder : public QDBusVirtualObject {
public:
  explicit Recorder(QString path) : path(std::move(path)) {}
  QString introspect(const QString &) const override { return {}; }
  bool handleMessage(const QDBusMessage &message, const QDBusConnection &bus) override {
    if (message.interface() != kName || message.member() != "Notify")
      return false;
    const QList<QVariant> args = message.arguments();
    QFile log(path);
    if (args.size() == 8 && log.open(QIODevice::Append)) {
      QString body = args[4].toString();
      body.replace("\n", "\\n");
      log.write(("notify\n" + args[0].toString() + "\n" + args[3].toString() + "\n" + body + "\n").toUtf8());
    }
    bus.send(message.createReply(QVariant::fromValue(++sent)));
    return true;
  }

private:
  QString path;
  uint sent = 0;
};

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: fake-notifications LOG\n");
    return 2;
  }
  Recorder recorder(QString::fromLocal8Bit(argv[1]));
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.registerVirtualObject("/org/freedesktop/Notifications", &recorder) || !bus.registerService(kName)) {
    std::fprintf(stderr, "fake-notifications: %s\n", qPrintable(bus.lastError().message()));
    return 1;
  }
  std::printf("READY\n");
  std::fflush(stdout);
  return app.exec();
}

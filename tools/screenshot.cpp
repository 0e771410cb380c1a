// Takes the README's pictures of the main window: the real window, driven
// through its own buttons, over the working directory's fresh config.ini
// and database.db, with its link on a pty pair. The port box is typed into
// as the tests do, since its list holds only the ports the system reports.
//
//   screenshot <port> <folder of the pictures>

#include "accounts/loginwindows.h"
#include "config/joinsettingwindows.h"
#include "config/portsettingwindows.h"
#include "console/appinit.h"
#include "console/vexilo_windows.h"
#include "files/programpaths.h"
#include "frame/windowframe.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

// A common laptop screen: the picture stays readable in a README.
const QSize windowSize(1366, 768);

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "screenshot: %s\n", qPrintable(what));
    std::exit(1);
}

template<typename T>
T *need(const QWidget *window, const char *name)
{
    T *widget = window->findChild<T *>(QLatin1String(name));
    if (!widget)
        fail(QStringLiteral("no %1 in %2").arg(name, window->metaObject()->className()));
    return widget;
}

// The window a button has just opened.
template<typename T>
T *shown()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        T *window = qobject_cast<T *>(widget);
        if (window && window->isVisible())
            return window;
    }
    fail(QStringLiteral("%1 did not open").arg(T::staticMetaObject.className()));
}

// Lets the window paint and a batch's pauses pass.
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A prompt would stand over the window in the picture, and waits for a
// click nobody gives: the pictures are not taken.
void refusePrompts()
{
    auto *watch = new QTimer(qApp);
    QObject::connect(watch, &QTimer::timeout, [] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible() || !widget->isModal())
                continue;
            QStringList texts;
            for (const QLabel *label : widget->findChildren<QLabel *>())
                texts << label->text();
            texts.removeAll(QString());
            fail(QStringLiteral("a prompt came up: ") + texts.join(QStringLiteral(" / ")));
        }
    });
    watch->start(50);
}

void click(const QWidget *window, const char *button)
{
    need<QAbstractButton>(window, button)->click();
}

void save(QWidget *window, const QString &path)
{
    settle(500);
    if (!window->grab().save(path))
        fail(QStringLiteral("cannot write %1").arg(path));
    std::printf("%s\n", qPrintable(QDir::toNativeSeparators(path)));
}

} // namespace

int main(int argc, char *argv[])
{
    AppInit::prepareEnvironment();
    QApplication app(argc, argv);
    if (argc != 3)
        fail(QStringLiteral("usage: screenshot <port> <folder of the pictures>"));
    const QString port = QString::fromLocal8Bit(argv[1]);
    const QDir pictures(QString::fromLocal8Bit(argv[2]));
    // config.ini would be beside this program, in the build.
    setConfigDirectory(QDir::currentPath());
    (new AppInit(&app))->applyDefaults();
    refusePrompts();

    Vexilo_Windows window;
    WindowFrame::present(&window);
    window.resize(windowSize);
    window.move(0, 0);
    settle(300);

    // The wall: 3 rows of 4 screens, through Splice Setting.
    click(&window, "spl_set_btn");
    QWidget *wall = shown<JoinSettingWindows>();
    need<QComboBox>(wall, "join_row_cb")->setCurrentText(QStringLiteral("3"));
    need<QComboBox>(wall, "join_column_cb")->setCurrentText(QStringLiteral("4"));
    click(wall, "confirm_btn");

    // The account of the advanced page, whose login clears the log.
    click(&window, "admin_btn");
    QWidget *login = shown<LoginWindows>();
    need<QLineEdit>(login, "password_ld")->setText(QStringLiteral("60918"));
    click(login, "login_btn");

    // The link, on the pty the port list cannot offer.
    click(&window, "port_set_btn");
    QWidget *ports = shown<PortSettingWindows>();
    auto *portBox = need<QComboBox>(ports, "lcd_port_cb");
    portBox->setEditable(true);
    portBox->setEditText(port);
    ports->close();
    click(&window, "port_open_btn");
    if (!need<QAbstractButton>(&window, "port_close_btn")->isEnabled())
        fail(QStringLiteral("the link did not open on %1").arg(port));

    // Six screens spliced to HDMI and powered on, and a scene recalled.
    auto *table = need<QTableWidget>(&window, "cent_tablewidget");
    table->clearSelection();
    table->setRangeSelected(QTableWidgetSelectionRange(0, 1, 1, 3), true);
    need<QComboBox>(&window, "signal_type_cb")->setCurrentText(QStringLiteral("HDMI"));
    click(&window, "single_btn");
    click(&window, "on_btn");
    click(&window, "load_btn");
    settle(1000);
    if (need<QTextEdit>(&window, "com_textedit")->toPlainText().isEmpty())
        fail(QStringLiteral("the command log is empty"));

    save(&window, pictures.filePath(QStringLiteral("console.png")));

    click(&window, "language_btn");
    auto *black = window.findChild<QAction *>(QStringLiteral("black_action"));
    if (!black)
        fail(QStringLiteral("no black skin"));
    black->trigger();
    save(&window, pictures.filePath(QStringLiteral("console-zh-black.png")));

    window.close();
    return 0;
}

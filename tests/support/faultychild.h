#ifndef FAULTYCHILD_H
#define FAULTYCHILD_H

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <initializer_list>
#include <utility>

// Runs one test function of this program in a copy of it, with the fault
// library (faultinjection.c) preloaded and the given variables set: a fault
// that must hit the process from its start, as a failing disk or a terminal
// of its own would. The copy skips the function when it is not set so.
struct FaultyChild
{
    QByteArray output;
    bool passed = false;

    FaultyChild(const QString &function,
                std::initializer_list<std::pair<QString, QString>> variables, int waitMs = 120000)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VEXILO_FAULTS_LIBRARY));
        environment.insert(QStringLiteral("VEXILO_FAULTY_CHILD"), QStringLiteral("1"));
        for (const auto &variable : variables)
            environment.insert(variable.first, variable.second);
        QProcess copy;
        copy.setProcessEnvironment(environment);
        copy.setProcessChannelMode(QProcess::MergedChannels);
        copy.start(QCoreApplication::applicationFilePath(), { function });
        const bool ended = copy.waitForFinished(waitMs);
        if (!ended)
            copy.kill();
        copy.waitForFinished();
        output = copy.readAll();
        const QByteArray pass = "PASS   : ";
        passed = ended && copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == 0
            && output.contains(pass) && output.contains(function.toUtf8() + "()")
            && !output.contains("SKIP   :");
    }

    // Whether this process is such a copy: the function runs its case
    // only then, and skips otherwise.
    static bool inside() { return qEnvironmentVariableIsSet("VEXILO_FAULTY_CHILD"); }
};

#endif // FAULTYCHILD_H

#include "platform/run_time_module.h"

#include "platform/program_folder.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace korvane {

namespace {

// The sums file holds three short lines; anything larger is not ours.
constexpr qint64 kMaxSumsSize = 4096;

// Never blocks: a FIFO or a device at the path is refused before any read.
int openPlainFile(const QString& path, qint64* size, QString* problem)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *problem = QString::fromLocal8Bit(std::strerror(errno));
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        *problem = QStringLiteral("not a plain file");
        return -1;
    }
    *size = qint64(st.st_size);
    return fd;
}

// Reads up to size bytes; fewer only at the end of the file or on an error.
qint64 readUpTo(int fd, char* into, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t r = ::read(fd, into + done, size_t(size - done));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        done += r;
    }
    return done;
}

struct ModuleSum {
    qint64 size = -1;
    QByteArray sha256; // 32 bytes
};

// The build's line for the module's file name in the sums file of its folder.
ModuleSum builtSum(const QString& folder, const QString& fileName, QString* problem)
{
    const QString sumsPath = folder + u'/' + QLatin1String(kModuleSumsFile);
    qint64 size = 0;
    QString why;
    const int fd = openPlainFile(sumsPath, &size, &why);
    if (fd < 0) {
        *problem = QStringLiteral("no sums of this build (%1: %2)").arg(sumsPath, why);
        return {};
    }
    QByteArray text;
    if (size <= kMaxSumsSize) {
        text.resize(size);
        text.resize(readUpTo(fd, text.data(), size));
    }
    ::close(fd);
    if (size > kMaxSumsSize || text.size() != size) {
        *problem = QStringLiteral("no sums of this build (%1 cannot be read)").arg(sumsPath);
        return {};
    }
    const QByteArray name = QFile::encodeName(fileName);
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() != 3 || fields[0] != name)
            continue;
        bool ok = false;
        ModuleSum sum;
        sum.size = fields[1].toLongLong(&ok);
        sum.sha256 = QByteArray::fromHex(fields[2]);
        if (ok && sum.size >= 0 && fields[2].size() == 64 && sum.sha256.size() == 32
            && sum.sha256.toHex() == fields[2].toLower())
            return sum;
        break;
    }
    *problem = QStringLiteral("not a module of this build (%1 has no sum for it)").arg(sumsPath);
    return {};
}

} // namespace

QString besideProgramModule(const char* fileName) { return programFolder() + QLatin1String(fileName); }

QString moduleFileProblem(const QString& modulePath)
{
    const QFileInfo info(modulePath);
    QString problem;
    const ModuleSum want = builtSum(info.absolutePath(), info.fileName(), &problem);
    if (want.size < 0)
        return problem;
    qint64 size = 0;
    const int fd = openPlainFile(modulePath, &size, &problem);
    if (fd < 0)
        return problem;
    // The size first: a truncated copy costs no reading.
    if (size != want.size) {
        ::close(fd);
        return QStringLiteral("%1 bytes where the build made %2 (a cut copy or another build)")
            .arg(size)
            .arg(want.size);
    }
    // The whole file, as the loader may map any of it: a copy stopped halfway
    // through leaves the full size with zeros at the end.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    std::vector<char> block(size_t(256) * 1024);
    qint64 done = 0;
    while (done < size) {
        const qint64 n = readUpTo(fd, block.data(), qMin(size - done, qint64(block.size())));
        if (n <= 0)
            break;
        hash.addData(QByteArrayView(block.data(), n));
        done += n;
    }
    ::close(fd);
    if (done != size)
        return QStringLiteral("it cannot be read whole");
    if (hash.result() != want.sha256)
        return QStringLiteral("its SHA-256 is not the build's (a damaged copy or another build)");
    return {};
}

void* resolveModuleFunction(const QString& modulePath, const char* function, QString* error)
{
    // Only the module built with this program is handed to the dynamic loader:
    // a damaged or foreign one can crash inside it, and counts as missing.
    const QString problem = moduleFileProblem(modulePath);
    if (!problem.isEmpty()) {
        *error = QStringLiteral("%1: %2").arg(modulePath, problem);
        return nullptr;
    }
    // Never unloaded: the objects the module made live until the program ends.
    QLibrary library(modulePath);
    if (!library.load()) {
        *error = library.errorString();
        return nullptr;
    }
    QFunctionPointer f = library.resolve(function);
    if (!f) {
        *error = QStringLiteral("%1 has no %2").arg(modulePath, QLatin1String(function));
        return nullptr;
    }
    return reinterpret_cast<void*>(f);
}

} // namespace korvane

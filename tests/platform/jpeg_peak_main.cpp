// Decodes the JPEG file named on the command line, in a process of its own so
// that no heap space freed earlier hides what the decoding takes, and prints
// "<1 when a picture came out, else 0> <growth of the peak address space in KiB>".
#include "platform/jpeg.h"

#include <QFile>

#include <cstdio>

using namespace korvane;

namespace {

long long vmPeakKb()
{
    long long kb = -1;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmPeak: %lld kB", &kb) == 1)
                break;
        std::fclose(f);
    }
    return kb;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    QFile file(QFile::decodeName(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    const QByteArray data = file.readAll();
    const long long before = vmPeakKb();
    const bool decoded = !decodeJpeg(data).isNull();
    const long long after = vmPeakKb();
    if (before < 0 || after < 0)
        return 2;
    std::printf("%d %lld\n", decoded ? 1 : 0, after - before);
    return 0;
}

#include "platform/run_time_module.h"

#include "platform/program_folder.h"

#include <QFile>
#include <QLibrary>

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The ELF types of this program's own class (ElfW gives Elf64_* or Elf32_*).
using Ehdr = ElfW(Ehdr);
using Phdr = ElfW(Phdr);
using Shdr = ElfW(Shdr);

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char kByteOrder = ELFDATA2LSB;
#else
constexpr unsigned char kByteOrder = ELFDATA2MSB;
#endif
constexpr unsigned char kClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;

// The machine this program runs on, read from its own header once.
int ownMachine() {
  static const int machine = [] {
    Ehdr self;
    const int fd = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
      return -1;
    const bool ok = ::pread(fd, &self, sizeof self, 0) == ssize_t(sizeof self);
    ::close(fd);
    return ok ? int(self.e_machine) : -1;
  }();
  return machine;
}

// Whether [offset, offset + count * size) lies inside a file of fileSize.
bool inside(quint64 offset, quint64 count, quint64 size, quint64 fileSize) {
  if (offset > fileSize || (size != 0 && count > (fileSize - offset) / size))
    return false;
  return true;
}

bool readAt(int fd, void* into, size_t size, quint64 offset) {
  size_t done = 0;
  while (done < size) {
    const ssize_t r = ::pread(fd, static_cast<char*>(into) + done, size - done, off_t(offset + done));
    if (r < 0 && errno == EINTR)
      continue;
    if (r <= 0)
      return false;
    done += size_t(r);
  }
  return true;
}

QString checkElf(int fd, quint64 fileSize) {
  Ehdr h;
  if (fileSize < sizeof h || !readAt(fd, &h, sizeof h, 0) || std::memcmp(h.e_ident, ELFMAG, SELFMAG) != 0)
    return QStringLiteral("not an ELF file");
  if (h.e_ident[EI_CLASS] != kClass || h.e_ident[EI_DATA] != kByteOrder || h.e_ident[EI_VERSION] != EV_CURRENT)
    return QStringLiteral("an ELF file of another class or byte order");
  if (h.e_type != ET_DYN || (ownMachine() >= 0 && h.e_machine != ownMachine()))
    return QStringLiteral("not a shared library for this machine");
  if (h.e_phentsize != sizeof(Phdr) || h.e_phnum == 0 ||
      !inside(h.e_phoff, h.e_phnum, sizeof(Phdr), fileSize))
    return QStringLiteral("its program headers lie outside the file");
  if (h.e_shoff != 0 && (h.e_shentsize != sizeof(Shdr) ||
                         !inside(h.e_shoff, h.e_shnum == 0 ? 1 : h.e_shnum, sizeof(Shdr), fileSize)))
    return QStringLiteral("its section headers lie outside the file");
  bool loadable = false;
  for (unsigned i = 0; i < h.e_phnum; ++i) {
    Phdr p;
    if (!readAt(fd, &p, sizeof p, h.e_phoff + quint64(i) * sizeof p))
      return QStringLiteral("its program headers cannot be read");
    // Every segment's bytes must be in the file: the loader maps them, and a
    // page past the end of the file is a SIGBUS at the first touch.
    if (p.p_filesz != 0 && !inside(p.p_offset, 1, p.p_filesz, fileSize))
      return QStringLiteral("a segment lies outside the file (truncated?)");
    loadable = loadable || p.p_type == PT_LOAD;
  }
  if (!loadable)
    return QStringLiteral("it has nothing to load");
  return {};
}

}  // namespace

QString besideProgramModule(const char* fileName) {
  return programFolder() + QLatin1String(fileName);
}

QString moduleFileProblem(const QString& modulePath) {
  const int fd = ::open(QFile::encodeName(modulePath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return QString::fromLocal8Bit(std::strerror(errno));
  struct stat st;
  QString problem;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    problem = QStringLiteral("not a plain file");
  else
    problem = checkElf(fd, quint64(st.st_size));
  ::close(fd);
  return problem;
}

void* resolveModuleFunction(const QString& modulePath, const char* function, QString* error) {
  // A half-copied module would crash inside the dynamic loader: it counts
  // as missing.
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

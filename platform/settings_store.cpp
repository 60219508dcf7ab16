#include "platform/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>

#include <cerrno>
#include <initializer_list>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvane {

// --- typed access --------------------------------------------------------

QString SettingsStore::readString(const QString& section, const QString& name, const QString& def)
{
    return read(section, name).value_or(def);
}

bool SettingsStore::readBool(const QString& section, const QString& name, bool def)
{
    const auto text = read(section, name);
    if (!text)
        return def;
    const auto n = parseWholeNumber(*text);
    return n ? *n != 0 : def;
}

int SettingsStore::readInt(const QString& section, const QString& name, int def)
{
    const auto text = read(section, name);
    if (!text)
        return def;
    return parseWholeNumber(*text).value_or(def);
}

bool SettingsStore::writeString(const QString& section, const QString& name, const QString& value)
{
    return write(section, name, value);
}

bool SettingsStore::writeBool(const QString& section, const QString& name, bool value)
{
    return write(section, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool SettingsStore::writeInt(const QString& section, const QString& name, int value)
{
    return write(section, name, QString::number(value));
}

std::optional<int> SettingsStore::parseWholeNumber(const QString& text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < n && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i >= n)
        return std::nullopt;
    long long value = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * base + digit;
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(value);
}

// --- the document ----------------------------------------------------------

namespace {

QString key(const QString& name) { return name.toCaseFolded(); }

// The position kept under the name's key, or next when the key is new (then
// kept for it); second: whether it was new.
std::pair<qsizetype, bool> slotFor(QHash<QString, qsizetype>& index, const QString& name, qsizetype next)
{
    const QString k = key(name);
    const auto it = index.constFind(k);
    if (it != index.constEnd())
        return {*it, false};
    index.insert(k, next);
    return {next, true};
}

bool isHex(QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// Backslash escapes keep line breaks, and the characters that delimit names
// and sections, out of the file's structure. A surrogate without its pair
// would not survive UTF-8, so it is written as \uXXXX.
void appendEscaped(QString& out, QStringView text, QStringView specials)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (c.isSurrogate())
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else {
            if (specials.contains(c))
                out += u'\\';
            out += c;
        }
    }
}

// A name is trimmed and a line starting with ';' or '#' is a comment: such
// characters at the ends of a name are protected by a backslash.
QString escapedName(const QString& name)
{
    QString out;
    out.reserve(name.size() + 4);
    qsizetype first = 0, last = name.size();
    const auto needsGuard = [](QChar c) {
        return c.isSpace() && c != u'\n' && c != u'\r'; // those two have escapes
    };
    if (first < last && (needsGuard(name[first]) || name[first] == u';' || name[first] == u'#')) {
        out += u'\\';
        out += name[first++];
    }
    qsizetype tail = last;
    while (tail > first && needsGuard(name[tail - 1]))
        --tail;
    appendEscaped(out, QStringView(name).mid(first, tail - first), u"=[");
    for (qsizetype i = tail; i < last; ++i) {
        out += u'\\';
        out += name[i];
    }
    return out;
}

// Undoes the escapes. With trim, blanks at both ends are dropped unless a
// backslash protects them.
QString unescape(QStringView text, bool trim = false)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (trim)
        while (i < n && text[i].isSpace())
            ++i;
    qsizetype kept = 0; // length of out up to its last character that trimming keeps
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\\' || i + 1 == n) {
            out += c;
            if (!c.isSpace())
                kept = out.size();
            continue;
        }
        const QChar next = text[++i];
        if (next == u'n')
            out += u'\n';
        else if (next == u'r')
            out += u'\r';
        else if (next == u'u' && i + 4 < n && isHex(text[i + 1]) && isHex(text[i + 2]) && isHex(text[i + 3])
                 && isHex(text[i + 4])) {
            out += QChar(static_cast<char16_t>(text.mid(i + 1, 4).toUShort(nullptr, 16)));
            i += 4;
        } else
            out += next;
        kept = out.size();
    }
    if (trim)
        out.truncate(kept);
    return out;
}

// Index of the first '=' not escaped by a backslash, or -1.
qsizetype unescapedEquals(QStringView line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'\\')
            ++i;
        else if (line[i] == u'=')
            return i;
    }
    return -1;
}

// The bytes 0x80 to 0x9F of Windows-1252; the five it leaves undefined map
// to the same code point, so that no byte is lost.
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString fromWindows1252(const QByteArray& bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *d++ = QChar(u >= 0x80 && u < 0xA0 ? kWindows1252[u - 0x80] : char16_t(u));
    }
    return out;
}

} // namespace

IniDocument::Section* IniDocument::findSection(const QString& name)
{
    const auto it = index_.constFind(key(name));
    return it == index_.constEnd() ? nullptr : &sections_[*it];
}

const IniDocument::Section* IniDocument::findSection(const QString& name) const
{
    const auto it = index_.constFind(key(name));
    return it == index_.constEnd() ? nullptr : &sections_[*it];
}

IniDocument::Section& IniDocument::sectionFor(const QString& name)
{
    const auto [at, added] = slotFor(index_, name, sections_.size());
    if (added)
        sections_.push_back({name, {}, {}});
    return sections_[at];
}

std::optional<QString> IniDocument::value(const QString& section, const QString& name) const
{
    if (const Section* s = findSection(section)) {
        const auto it = s->index.constFind(key(name));
        if (it != s->index.constEnd())
            return s->entries[*it].value;
    }
    return std::nullopt;
}

void IniDocument::setValue(const QString& section, const QString& name, const QString& value)
{
    Section& s = sectionFor(section);
    const auto [at, added] = slotFor(s.index, name, s.entries.size());
    if (added)
        s.entries.push_back({name, value});
    else
        s.entries[at].value = value;
}

QStringList IniDocument::sections() const
{
    QStringList out;
    for (const auto& s : sections_)
        out << s.name;
    return out;
}

QStringList IniDocument::names(const QString& section) const
{
    QStringList out;
    if (const Section* s = findSection(section))
        for (const auto& e : s->entries)
            out << e.name;
    return out;
}

IniDocument IniDocument::parse(QStringView text)
{
    IniDocument doc;
    Section* current = nullptr;
    const qsizetype n = text.size();
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        const QStringView line = text.mid(start, end - start);
        start = end + 1;
        if (end < n && text[end] == u'\r' && end + 1 < n && text[end + 1] == u'\n')
            ++start;

        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
            continue;
        if (trimmed.startsWith(u'[')) {
            // The closing bracket is the last one not escaped.
            qsizetype close = -1;
            for (qsizetype i = 1; i < trimmed.size(); ++i) {
                if (trimmed[i] == u'\\')
                    ++i;
                else if (trimmed[i] == u']')
                    close = i;
            }
            if (close > 0)
                current = &doc.sectionFor(unescape(trimmed.mid(1, close - 1)));
            continue;
        }
        const qsizetype eq = unescapedEquals(line);
        if (!current || eq <= 0)
            continue;
        const QString name = unescape(line.left(eq), true);
        if (name.isEmpty())
            continue;
        // The first of duplicate names wins; the value is kept exactly as
        // written after the '=', blanks included.
        if (slotFor(current->index, name, current->entries.size()).second)
            current->entries.push_back({name, unescape(line.mid(eq + 1))});
    }
    return doc;
}

QString IniDocument::toText() const
{
    QString out;
    for (const auto& s : sections_) {
        out += u'[';
        appendEscaped(out, s.name, u"]");
        out += QStringLiteral("]\n");
        for (const auto& e : s.entries) {
            out += escapedName(e.name);
            out += u'=';
            appendEscaped(out, e.value, {});
            out += u'\n';
        }
        out += u'\n';
    }
    return out;
}

QString IniDocument::decode(const QByteArray& bytes)
{
    const auto startsWith = [&bytes](std::initializer_list<unsigned char> mark) {
        if (bytes.size() < qsizetype(mark.size()))
            return false;
        qsizetype i = 0;
        for (const unsigned char m : mark)
            if (static_cast<unsigned char>(bytes[i++]) != m)
                return false;
        return true;
    };
    if (startsWith({0xEF, 0xBB, 0xBF}))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    const auto utf16 = [&bytes](QStringConverter::Encoding encoding) {
        QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
        return QString(decoder(QByteArrayView(bytes).sliced(2)));
    };
    if (startsWith({0xFF, 0xFE}))
        return utf16(QStringConverter::Utf16LE);
    if (startsWith({0xFE, 0xFF}))
        return utf16(QStringConverter::Utf16BE);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return fromWindows1252(bytes);
}

// --- memory store --------------------------------------------------------

std::optional<QString> MemorySettingsStore::read(const QString& section, const QString& name)
{
    return doc_.value(section, name);
}

bool MemorySettingsStore::commitBatch()
{
    if (batchDepth_ > 0 && --batchDepth_ == 0)
        ++batches_;
    return writable_;
}

bool MemorySettingsStore::write(const QString& section, const QString& name, const QString& value)
{
    ++writes_;
    if (batchDepth_ == 0)
        ++writesOutside_;
    if (!writable_)
        return false;
    doc_.setValue(section, name, value);
    return true;
}

// --- ini file store -------------------------------------------------------

namespace {

using Stamp = IniSettingsStore::Stamp;

Stamp stampOf(const struct stat& st)
{
    Stamp s;
    s.exists = true;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

// Whatever the path leads to, a missing file, a dangling link included, is
// "nothing there".
Stamp stampOf(const QString& path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return stampOf(st);
}

enum class Outcome { Missing, Read, Damaged };

// Reads the file without ever blocking (a FIFO) or reading without end (a
// device): only a plain file of at most maxBytes is read.
Outcome readBounded(const QString& path, qint64 maxBytes, QByteArray* bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? Outcome::Missing : Outcome::Damaged;
    struct stat st;
    Outcome outcome = Outcome::Damaged;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= maxBytes) {
        // One byte more than allowed tells a file that grew since fstat.
        bytes->resize(qsizetype(maxBytes) + 1);
        qsizetype got = 0;
        for (;;) {
            const ssize_t r = ::read(fd, bytes->data() + got, size_t(bytes->size() - got));
            if (r < 0 && errno == EINTR)
                continue;
            if (r < 0)
                break;
            got += r;
            if (r == 0 || got == bytes->size()) {
                if (got <= maxBytes)
                    outcome = Outcome::Read;
                break;
            }
        }
        bytes->resize(outcome == Outcome::Read ? got : 0);
    }
    ::close(fd);
    return outcome;
}

// Our temporary files: "<file name>.tmp-" and six of mkstemp's letters.
constexpr char kTempInfix[] = ".tmp-";

bool isOurTemporary(const QString& entry, const QString& fileName)
{
    const QString prefix = fileName + QLatin1String(kTempInfix);
    if (entry.size() != prefix.size() + 6 || !entry.startsWith(prefix))
        return false;
    for (qsizetype i = prefix.size(); i < entry.size(); ++i) {
        const char16_t c = entry[i].unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

// A save killed between the temporary file's creation and its rename leaves
// the temporary behind; the next save removes it.
void removeOurLeftovers(const QString& folder, const QString& fileName)
{
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& e : entries)
        if (isOurTemporary(e, fileName))
            ::unlink(QFile::encodeName(folder + u'/' + e).constData());
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t w = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        done += w;
    }
    return true;
}

// Writes the file through a temporary beside it and a rename, so that a kill
// at any moment leaves either the old file or the new one. A link is written
// through to its target; a link that leads nowhere, or anything but a plain
// file at the path, is refused.
bool replaceFile(const QString& path, const QByteArray& bytes)
{
    QString target = path;
    const QFileInfo link(path);
    if (link.isSymLink()) {
        target = link.canonicalFilePath();
        if (target.isEmpty())
            return false;
    }
    struct stat st;
    const bool exists = ::stat(QFile::encodeName(target).constData(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode))
        return false;
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    removeOurLeftovers(folder, info.fileName());

    QByteArray name = QFile::encodeName(folder + u'/' + info.fileName() + QLatin1String(kTempInfix)) + "XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    mode_t mode = st.st_mode & 07777;
    if (!exists) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(name.constData(), QFile::encodeName(target).constData()) == 0;
    if (!ok)
        ::unlink(name.constData());
    return ok;
}

} // namespace

IniSettingsStore::IniSettingsStore() : IniSettingsStore(defaultFilePath()) {}

IniSettingsStore::IniSettingsStore(const QString& filePath) : path_(filePath) {}

QString IniSettingsStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/VELMORA/KORVANE 2.ini");
}

void IniSettingsStore::reloadIfChanged()
{
    const Stamp now = stampOf(path_);
    if (loaded_ && now == stamp_)
        return;
    const bool first = !loaded_;
    loaded_ = true;
    stamp_ = now;
    if (!now.exists) {
        if (!first)
            doc_ = IniDocument(); // removed behind our back
        damaged_ = false;
        return;
    }
    QByteArray bytes;
    switch (readBounded(path_, kMaxFileBytes, &bytes)) {
    case Outcome::Read:
        doc_ = IniDocument::parse(IniDocument::decode(bytes));
        damaged_ = false;
        break;
    case Outcome::Missing: damaged_ = false; break;
    case Outcome::Damaged:
        // What memory holds stands (nothing at the start: the defaults), and
        // the file is left for the user.
        damaged_ = true;
        break;
    }
}

std::optional<QString> IniSettingsStore::read(const QString& section, const QString& name)
{
    // Inside a batch memory holds values the file has not seen yet.
    if (batchDepth_ == 0)
        reloadIfChanged();
    return doc_.value(section, name);
}

bool IniSettingsStore::write(const QString& section, const QString& name, const QString& value)
{
    if (batchDepth_ > 0) {
        doc_.setValue(section, name, value);
        batchDirty_ = true;
        return true; // the commit tells
    }
    reloadIfChanged();
    // Memory keeps the value even when the file cannot take it, so that the
    // rest of the run reads what it wrote.
    doc_.setValue(section, name, value);
    return writeFile();
}

void IniSettingsStore::beginBatch()
{
    if (batchDepth_++ == 0) {
        reloadIfChanged();
        batchDirty_ = false;
    }
}

bool IniSettingsStore::commitBatch()
{
    if (batchDepth_ == 0 || --batchDepth_ > 0)
        return true;
    if (!batchDirty_)
        return true;
    batchDirty_ = false;
    return writeFile();
}

bool IniSettingsStore::writeFile()
{
    if (damaged_)
        return false;
    const QByteArray bytes = doc_.toText().toUtf8();
    // A file this store could not read back is not written.
    if (bytes.size() > kMaxFileBytes || !replaceFile(path_, bytes))
        return false;
    stamp_ = stampOf(path_);
    return true;
}

} // namespace korvane

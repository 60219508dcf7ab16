#include "platform/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <limits>

// --- typed access --------------------------------------------------------

QString SettingsStore::readString(const QString& section, const QString& name,
                                  const QString& def) {
  return read(section, name).value_or(def);
}

bool SettingsStore::readBool(const QString& section, const QString& name, bool def) {
  const auto text = read(section, name);
  if (!text)
    return def;
  const auto n = parseWholeNumber(*text);
  return n ? *n != 0 : def;
}

int SettingsStore::readInt(const QString& section, const QString& name, int def) {
  const auto text = read(section, name);
  if (!text)
    return def;
  return parseWholeNumber(*text).value_or(def);
}

bool SettingsStore::writeString(const QString& section, const QString& name,
                                const QString& value) {
  return write(section, name, value);
}

bool SettingsStore::writeBool(const QString& section, const QString& name, bool value) {
  return write(section, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool SettingsStore::writeInt(const QString& section, const QString& name, int value) {
  return write(section, name, QString::number(value));
}

std::optional<int> SettingsStore::parseWholeNumber(const QString& text) {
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

bool sameName(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Backslash escapes keep line breaks, and the characters that delimit names
// and sections, out of the file's structure.
QString escape(const QString& text, const QString& specials) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (c == u'\\')
      out += QStringLiteral("\\\\");
    else if (c == u'\n')
      out += QStringLiteral("\\n");
    else if (c == u'\r')
      out += QStringLiteral("\\r");
    else if (specials.contains(c)) {
      out += u'\\';
      out += c;
    } else
      out += c;
  }
  return out;
}

QString unescape(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != u'\\' || i + 1 == text.size()) {
      out += c;
      continue;
    }
    const QChar next = text[++i];
    if (next == u'n')
      out += u'\n';
    else if (next == u'r')
      out += u'\r';
    else
      out += next;
  }
  return out;
}

// Index of the first '=' not escaped by a backslash, or -1.
int unescapedEquals(const QString& line) {
  for (int i = 0; i < line.size(); ++i) {
    if (line[i] == u'\\')
      ++i;
    else if (line[i] == u'=')
      return i;
  }
  return -1;
}

}  // namespace

IniDocument::Section* IniDocument::findSection(const QString& name) {
  for (auto& s : sections_)
    if (sameName(s.name, name))
      return &s;
  return nullptr;
}

const IniDocument::Section* IniDocument::findSection(const QString& name) const {
  for (const auto& s : sections_)
    if (sameName(s.name, name))
      return &s;
  return nullptr;
}

std::optional<QString> IniDocument::value(const QString& section, const QString& name) const {
  if (const Section* s = findSection(section))
    for (const auto& e : s->entries)
      if (sameName(e.name, name))
        return e.value;
  return std::nullopt;
}

void IniDocument::setValue(const QString& section, const QString& name, const QString& value) {
  Section* s = findSection(section);
  if (!s) {
    sections_.push_back({section, {}});
    s = &sections_.back();
  }
  for (auto& e : s->entries)
    if (sameName(e.name, name)) {
      e.value = value;
      return;
    }
  s->entries.push_back({name, value});
}

QStringList IniDocument::sections() const {
  QStringList out;
  for (const auto& s : sections_)
    out << s.name;
  return out;
}

QStringList IniDocument::names(const QString& section) const {
  QStringList out;
  if (const Section* s = findSection(section))
    for (const auto& e : s->entries)
      out << e.name;
  return out;
}

IniDocument IniDocument::parse(const QString& text) {
  IniDocument doc;
  QString current;
  bool inSection = false;
  for (QString line : text.split(u'\n')) {
    if (line.endsWith(u'\r'))
      line.chop(1);
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
      continue;
    if (trimmed.startsWith(u'[')) {
      // The closing bracket is the last one not escaped.
      int close = -1;
      for (int i = 1; i < trimmed.size(); ++i) {
        if (trimmed[i] == u'\\')
          ++i;
        else if (trimmed[i] == u']')
          close = i;
      }
      if (close > 0) {
        current = unescape(trimmed.mid(1, close - 1));
        inSection = true;
        if (!doc.findSection(current))
          doc.sections_.push_back({current, {}});
      }
      continue;
    }
    const int eq = unescapedEquals(line);
    if (!inSection || eq <= 0)
      continue;
    const QString name = unescape(line.left(eq).trimmed());
    if (name.isEmpty() || doc.value(current, name))
      continue;  // the first of duplicate names wins
    // The value is kept exactly as written after the '=', blanks included.
    doc.setValue(current, name, unescape(line.mid(eq + 1)));
  }
  return doc;
}

QString IniDocument::toText() const {
  QString out;
  for (const auto& s : sections_) {
    out += u'[' + escape(s.name, QStringLiteral("]")) + QStringLiteral("]\n");
    for (const auto& e : s.entries)
      out += escape(e.name, QStringLiteral("=[")) + u'=' + escape(e.value, QString()) + u'\n';
    out += u'\n';
  }
  return out;
}

// --- memory store --------------------------------------------------------

std::optional<QString> MemorySettingsStore::read(const QString& section, const QString& name) {
  return doc_.value(section, name);
}

bool MemorySettingsStore::commitBatch() {
  if (batchDepth_ > 0 && --batchDepth_ == 0)
    ++batches_;
  return writable_;
}

bool MemorySettingsStore::write(const QString& section, const QString& name,
                                const QString& value) {
  ++writes_;
  if (batchDepth_ == 0)
    ++writesOutside_;
  if (!writable_)
    return false;
  doc_.setValue(section, name, value);
  return true;
}

// --- ini file store -------------------------------------------------------

IniSettingsStore::IniSettingsStore() : IniSettingsStore(defaultFilePath()) {}

IniSettingsStore::IniSettingsStore(const QString& filePath) : path_(filePath) {}

QString IniSettingsStore::defaultFilePath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/VELMORA/KORVANE 2.ini");
}

void IniSettingsStore::reloadIfChanged() {
  const QFileInfo info(path_);
  if (!info.exists()) {
    if (loaded_ && loadedSize_ >= 0)
      doc_ = IniDocument();  // removed behind our back
    loaded_ = true;
    loadedSize_ = -1;
    return;
  }
  if (loaded_ && info.lastModified() == loadedModified_ && info.size() == loadedSize_)
    return;
  QFile f(path_);
  if (!f.open(QIODevice::ReadOnly)) {
    loaded_ = true;  // unreadable: what we hold in memory stands
    return;
  }
  doc_ = IniDocument::parse(QString::fromUtf8(f.readAll()));
  loaded_ = true;
  loadedModified_ = info.lastModified();
  loadedSize_ = info.size();
}

std::optional<QString> IniSettingsStore::read(const QString& section, const QString& name) {
  // Inside a batch memory holds values the file has not seen yet.
  if (batchDepth_ == 0)
    reloadIfChanged();
  return doc_.value(section, name);
}

bool IniSettingsStore::write(const QString& section, const QString& name, const QString& value) {
  if (batchDepth_ > 0) {
    doc_.setValue(section, name, value);
    batchDirty_ = true;
    return true;  // the commit tells
  }
  reloadIfChanged();
  // Memory keeps the value even when the file cannot take it, so that the
  // rest of the run reads what it wrote.
  doc_.setValue(section, name, value);
  return writeFile();
}

void IniSettingsStore::beginBatch() {
  if (batchDepth_++ == 0) {
    reloadIfChanged();
    batchDirty_ = false;
  }
}

bool IniSettingsStore::commitBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0)
    return true;
  if (!batchDirty_)
    return true;
  batchDirty_ = false;
  return writeFile();
}

bool IniSettingsStore::writeFile() {
  const QFileInfo info(path_);
  if (!QDir().mkpath(info.absolutePath()))
    return false;
  QSaveFile f(path_);
  if (!f.open(QIODevice::WriteOnly))
    return false;
  const QByteArray bytes = doc_.toText().toUtf8();
  if (f.write(bytes) != bytes.size()) {
    f.cancelWriting();
    return false;
  }
  if (!f.commit())
    return false;
  const QFileInfo written(path_);
  loadedModified_ = written.lastModified();
  loadedSize_ = written.size();
  return true;
}

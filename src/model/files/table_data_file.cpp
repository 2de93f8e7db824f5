#include "model/files/table_data_file.h"

#include <sys/stat.h>

#include <filesystem>
#include <limits>
#include <new>
#include <system_error>

#include "model/ansi.h"
#include "model/files/file_identity.h"
#include "model/files/text_file_reader.h"

namespace kelvrin {

namespace fs = std::filesystem;

bool IsSafeTableFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char ch : name) {
    auto code = static_cast<unsigned char>(ch);
    if (code < 32 || code == 127 || ch == '/' || ch == '\\' || ch == ':') return false;
  }
  return true;
}

std::optional<std::string> FindTableDataFile(const std::string& folder, const std::string& tableName) {
  if (folder.empty() || !IsSafeTableFileName(tableName)) return std::nullopt;
  const std::string fileName = tableName + ".dat";
  std::error_code ec;
  fs::path exact = fs::path(folder) / fileName;
  if (fs::exists(exact, ec) && !fs::is_directory(exact, ec)) return exact.string();

  // Names on disk are UTF-8, table names single-byte: compare both ways.
  const std::string wanted = UpperAnsi(fileName);
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (UpperAnsi(name) != wanted && UpperAnsi(Utf8ToAnsi(name)) != wanted) continue;
    std::error_code entryError;
    if (!it->is_directory(entryError)) return it->path().string();
  }
  return std::nullopt;
}

bool ReadTableDataFile(const std::string& path, std::vector<std::string>& records, std::string& error) {
  records.clear();
  TextFileReader in;
  // Every line is kept whole, however long: the records are sent as they are.
  in.SetLineBound(std::numeric_limits<size_t>::max(), TextFileReader::LongLines::Refuse);
  if (!in.Open(path)) {
    error = in.Error();
    return false;
  }
  try {
    std::string_view line;
    while (in.ReadSourceLine(line)) records.emplace_back(line);
  } catch (const std::bad_alloc&) {
    std::vector<std::string>().swap(records);
    error = kTooLargeToRead;
    return false;
  }
  if (!in.Error().empty()) {
    std::vector<std::string>().swap(records);
    error = in.Error();
    return false;
  }
  return true;
}

bool OpenTableDataFile(TextFileReader& in, const std::string& path, size_t width) {
  in.SetLineBound(width, TextFileReader::LongLines::Cut);
  return in.Open(path);
}

bool DataFileSnapshot::Found(size_t table, const std::optional<std::string>& path) {
  if (table >= tables_.size()) tables_.resize(table + 1);
  if (!tables_[table]) {
    tables_[table] = Noted{path, std::nullopt, std::nullopt};
    return true;
  }
  return tables_[table]->path == path;
}

const DataFileSnapshot::Noted* DataFileSnapshot::At(size_t table) const {
  return table < tables_.size() && tables_[table] ? &*tables_[table] : nullptr;
}

std::string DataFileSnapshot::NotedPath(size_t table) const {
  const Noted* noted = At(table);
  return noted && noted->path ? *noted->path : std::string();
}

bool DataFileSnapshot::HashWanted(size_t table) const {
  const Noted* noted = At(table);
  return use_ == Use::Sent && !(noted && noted->hash);
}

bool DataFileSnapshot::SameBytes(Noted& noted, const FileStamp& now) {
  const FileStamp& then = *noted.stamp;
  if (now.device != then.device || now.inode != then.inode || now.size != then.size ||
      now.modifiedSeconds != then.modifiedSeconds ||
      now.modifiedNanoseconds != then.modifiedNanoseconds)
    return false;
  if (now.changedSeconds == then.changedSeconds &&
      now.changedNanoseconds == then.changedNanoseconds)
    return true;
  // Only the change time moved: a new mode, a link or a read, or a write
  // with its modification time put back. Without a hash of what was read
  // (Compile, the exports, Send's first build) nothing tells them apart: the
  // file is taken as it stands, and the change time noted stays, so that
  // Send's second build still finds it moved and compares the bytes.
  if (!noted.hash) return true;
  if (HashOfFile(*noted.path, calls_) != noted.hash) return false;
  noted.stamp->changedSeconds = now.changedSeconds;
  noted.stamp->changedNanoseconds = now.changedNanoseconds;
  return true;
}

bool DataFileSnapshot::Opened(size_t table, const FileStamp& stamp) {
  if (table >= tables_.size() || !tables_[table]) return false;
  Noted& noted = *tables_[table];
  if (!noted.stamp) {
    noted.stamp = stamp;
    return true;
  }
  return noted.path && SameBytes(noted, stamp);
}

bool DataFileSnapshot::Unchanged(size_t table) {
  if (table >= tables_.size() || !tables_[table]) return false;
  Noted& noted = *tables_[table];
  if (!noted.path || !noted.stamp) return false;
  // Looked up by name: a file put in the noted one's place is a change too,
  // even while the old one is still being read.
  struct ::stat st {};
  return calls_.Status(noted.path->c_str(), true, &st) == 0 && SameBytes(noted, StampOf(st));
}

bool DataFileSnapshot::Whole(size_t table, uint64_t bytes, std::optional<uint64_t> hash) {
  const Noted* noted = At(table);
  if (!noted || !noted->stamp || noted->stamp->size < 0 ||
      bytes != static_cast<uint64_t>(noted->stamp->size) || !Unchanged(table))
    return false;
  if (hash && !tables_[table]->hash) tables_[table]->hash = hash;
  return true;
}

}  // namespace kelvrin

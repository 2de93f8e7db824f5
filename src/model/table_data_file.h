#pragma once
// The data file of a table: the table's name with ".dat", in the program's
// folder, one record per line. Runs read it into the simulated table store;
// the compiler sends its lines as record commands.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvrin {

class SourceFileReader;

// Whether a table name can stand as one file name inside a folder: not empty,
// not "." or "..", and without "/", "\", ":" or a control character. Any other name
// would reach outside the folder or name no file at all.
bool IsSafeTableFileName(std::string_view name);

// Path of the table's data file in the folder: Name + ".dat" by its exact name
// first, then the first entry of the folder whose name matches without regard
// to case (files made on Windows keep whatever case they were given). Nothing
// when the folder is empty (a program never saved or opened), the name is not
// safe, or there is no such file. Folders are never taken for files.
std::optional<std::string> FindTableDataFile(const std::string& folder, const std::string& tableName);

// Reads a data file's records. Lines end at CR LF, CR or LF; a last line
// without an ending counts like the others; an empty file has no records.
// False, with a readable reason in `error`, when the file cannot be read or
// is not a regular file.
bool ReadTableDataFile(const std::string& path, std::vector<std::string>& records, std::string& error);

// Opens a data file to be read one record at a time, each line cut to
// `width` characters (what the table's fields and their separators take; the
// rest of a longer line is passed over), so that memory holds one
// record whatever the length of the file or of its lines. Lines end as
// above. False, with the reason in in.Error(), as for ReadTableDataFile.
bool OpenTableDataFile(SourceFileReader& in, const std::string& path, size_t width);

}  // namespace kelvrin

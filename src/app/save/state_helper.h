// A record in a storable form: Base64 text, which the saved game uses, or an encrypted file.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "data/runtime/record.h"

namespace mochi {

NAMED_ENUM(EnumStateError, OK, DATA_ERR, IO_ERR, IO_ERR_DISK_FULL, NO_FILE, NOT_READY);

// AES-128 in CBC mode, with a key derived from the password. The last block is filled with zeros, which stay.
namespace AES {

inline constexpr int KeyLength = 128;

Bytes Encrypt(ByteView plain, std::string_view password);
// Throws when the length is not a whole number of blocks.
Bytes Decrypt(ByteView cipher, std::string_view password);

}  // namespace AES

namespace StateHelper {

using AsyncSaveCb = std::function<void(EnumStateError)>;

// The text is empty after an error.
MetaIoError SaveToString(const IMetaStruct& data, std::string& str);
// Throws on a text that is not Base64. After an error the record holds what could be read.
MetaIoError LoadFromString(IMetaStruct& data, std::string_view str);
// The same, and counts the numbers that did not fit their unsigned fields (MsgPackDataReader::misfit_numbers).
MetaIoError LoadFromString(IMetaStruct& data, std::string_view str, size_t& misfit_numbers);

// `file_path` is a plain name in the data folder. Saving throws on an empty password.
EnumStateError SaveToFile(const IMetaStruct& data, const std::string& file_path, const std::string& sekret);
// The callback comes from ThreadPoolHelper::Merge.
void SaveToFileAsync(const IMetaStruct& data, const std::string& file_path, const std::string& sekret, AsyncSaveCb cb);
// The write itself, for any thread.
EnumStateError SaveToFileTHS(const IMetaStruct& data, const std::string& file_path, const std::string& file_path_tmp,
                             const std::string& sekret, std::string& err_descr);
EnumStateError LoadFromFile(IMetaStruct& data, const std::string& file_path, const std::string& sekret);

inline EnumStateError last_save_error = EnumStateError::OK;

}  // namespace StateHelper
}  // namespace mochi

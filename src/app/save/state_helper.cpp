/*
 * Turns records into Base64 text or encrypted files, and back. A file save serialises the record,
 * encrypts the bytes, writes them to a temporary and swaps that in for the target, all under one
 * lock; a load decrypts and parses. The asynchronous form does the same work on a pool thread with
 * its own copy of the record and reports in Merge. Failures come back as EnumStateError, but an
 * empty password makes a save throw.
 */
#include "app/save/state_helper.h"

#include <openssl/evp.h>

#include <mutex>

#include "app/settings.h"
#include "core/platform.h"
#include "core/prelude.h"
#include "core/text/base64.h"
#include "core/thread_pool.h"
#include "data/runtime/record_bytes.h"
#include "engine/services/files.h"

namespace mochi {
namespace {

namespace fs = std::filesystem;
using enum EnumStateError;

constexpr size_t kBlockSize = 16;
constexpr int kKeyIterations = 1000;

const uint8_t* BytesOf(std::string_view text) { return reinterpret_cast<const uint8_t*>(text.data()); }
std::string_view TextOf(ByteView bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

// In place.
void RunCipher(Bytes& blocks, std::string_view password, bool encrypt) {
  // With padding off, CBC takes whole blocks only: 32 bytes pass, 40 throw, which ReadFile turns
  // into IO_ERR.
  Error::Verify(blocks.size() % kBlockSize == 0, "The data is not a whole number of blocks");
  // The cipher reads 16 bytes from this pointer whatever the string's length, so a shorter one
  // would be read past its end.
  Error::Verify(Settings::VIKey.size() == kBlockSize, "VIKey must have {0} characters", kBlockSize);
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(),
                                                                               EVP_CIPHER_CTX_free);
  uint8_t key[AES::KeyLength / 8];
  int size = 0;
  // The chain stops at the first call that returns 0. Padding is switched off after the init,
  // which resets the context. Without padding the update puts out every block itself, so no final
  // call is needed, and the output is as long as the input and can overwrite it.
  const bool done = PKCS5_PBKDF2_HMAC_SHA1(password.data(), password.size(), BytesOf(Settings::SaltKey),
                                           Settings::SaltKey.size(), kKeyIterations, sizeof key, key) &&
                    EVP_CipherInit(cipher.get(), EVP_aes_128_cbc(), key, BytesOf(Settings::VIKey), encrypt) &&
                    EVP_CIPHER_CTX_set_padding(cipher.get(), 0) &&
                    EVP_CipherUpdate(cipher.get(), blocks.data(), &size, blocks.data(), blocks.size());
  Error::Verify(done, "The cipher failed");
}

// The random part keeps two pending saves of one file from sharing a temporary.
std::string TemporaryName(const std::string& file_path) { return Format("{0}.~{1}", file_path, Random::Float()); }

// Runs under the lock of SaveToFileTHS. The old file moves to the backup, the temporary takes its
// place, and the backup is deleted. If the second move throws, the guard finds a backup and no
// target, and moves the old file back.
void Replace(const fs::path& target, const fs::path& temporary) {
  const fs::path backup = temporary.string() + ".bak";
  // The guard below takes whatever backup it finds for the old file, so a leftover of that name
  // has to go first.
  RemoveFile(backup);
  // No reader looks at the backup, so it must go back when the new file cannot take its place, also when the move
  // to the backup is done but reported as failed; and it goes when the new file is in place however the step ended.
  ScopeExit restore([&] {
    if (!StatusOf(backup)) return;
    StatusOf(target) ? RemoveFile(backup) : RenameFile(backup, target);
  });
  if (StatusOf(target)) RenameFile(target, backup);
  RenameFile(temporary, target);
  restore.Dismiss();
  RemoveFile(backup);
}

// A temporary that a failed save left would only take the room that the next save needs. The save's own failure is
// the one to report.
void RemoveTemporary(const fs::path& temporary) {
  try {
    RemoveFile(temporary);
  } catch (const std::exception& failure) {
    Log::Info(Format("The temporary file of a failed save is left: {0}", failure.what()));
  }
}

// Holds its own copy of all that Exec needs, so the worker never reads the caller's objects. Exec
// only fills in error and error_descr; the shared last_save_error and the callback wait for Merge.
struct FileWriterTask : ThreadTask {
  void Exec() override { error = StateHelper::SaveToFileTHS(*data, file_path, file_path_tmp, sekret, error_descr); }
  void Merge() override {
    if (error != OK) Log::Error(error_descr);
    Log::Info(Format("Async saving to file: {0}({1})", file_path, error));
    StateHelper::last_save_error = error;
    if (cb) cb(error);
  }

  std::string sekret;
  std::unique_ptr<IMetaStruct> data;
  std::string file_path;
  std::string file_path_tmp;
  EnumStateError error = OK;
  std::string error_descr;
  StateHelper::AsyncSaveCb cb;
};

EnumStateError ReadFile(IMetaStruct& data, const fs::path& path, const std::string& sekret) try {
  // The check for the file comes first, so a missing file gives NO_FILE even with an empty
  // password. Whatever throws here ends as IO_ERR, while bytes that decrypt but do not parse give
  // DATA_ERR.
  if (!StatusOf(path)) return NO_FILE;
  Error::Verify(!sekret.empty(), "Bad sekret");
  const std::string cipher = ReadWholeFile(path);
  return FromBytes(AES::Decrypt({BytesOf(cipher), cipher.size()}, sekret), data) == MetaIoError::SUCCESS ? OK
                                                                                                         : DATA_ERR;
} catch (const std::exception&) {
  return IO_ERR;
}

}  // namespace

Bytes AES::Encrypt(ByteView plain, std::string_view password) {
  Bytes blocks(plain.begin(), plain.end());
  // Rounds up to whole blocks: 20 bytes become 32, and 32 stay 32. The length is not stored, so
  // after Decrypt the parser meets up to 15 zero bytes behind the data.
  blocks.resize((blocks.size() + kBlockSize - 1) / kBlockSize * kBlockSize);
  RunCipher(blocks, password, /*encrypt=*/true);
  return blocks;
}

Bytes AES::Decrypt(ByteView cipher, std::string_view password) {
  Bytes blocks(cipher.begin(), cipher.end());
  RunCipher(blocks, password, /*encrypt=*/false);
  return blocks;
}

MetaIoError StateHelper::SaveToString(const IMetaStruct& data, std::string& str) {
  MsgPackDataWriter writer;
  const MetaIoError error = data.write(writer);
  str = error == MetaIoError::SUCCESS ? Base64::Encode(writer.bytes()) : "";
  return error;
}

MetaIoError StateHelper::LoadFromString(IMetaStruct& data, std::string_view str) {
  return FromBytes(Base64::Decode(str), data);
}

MetaIoError StateHelper::LoadFromString(IMetaStruct& data, std::string_view str, size_t& misfit_numbers) {
  return FromBytes(Base64::Decode(str), data, misfit_numbers);
}

EnumStateError StateHelper::SaveToFile(const IMetaStruct& data, const std::string& file_path,
                                       const std::string& sekret) {
  std::string description;
  // Blocks the caller, also while a worker's save holds the lock.
  last_save_error = SaveToFileTHS(data, file_path, TemporaryName(file_path), sekret, description);
  Log::Info(Format("Saving to file: {0}({1})", file_path, last_save_error));
  return last_save_error;
}

void StateHelper::SaveToFileAsync(const IMetaStruct& data, const std::string& file_path, const std::string& sekret,
                                  AsyncSaveCb cb) {
  // Checked here too, so that an empty password throws to the caller and not on the worker.
  Error::Verify(!sekret.empty());
  auto task = std::make_unique<FileWriterTask>();
  task->sekret = sekret;
  // The copy fixes the record as it is at this call; the caller may go on changing its own while
  // the save is queued.
  task->data = data.clone();
  task->file_path = file_path;
  task->file_path_tmp = TemporaryName(file_path);
  task->cb = std::move(cb);
  ThreadPoolHelper::Queue(std::move(task));
}

EnumStateError StateHelper::SaveToFileTHS(const IMetaStruct& data, const std::string& file_path,
                                          const std::string& file_path_tmp, const std::string& sekret,
                                          std::string& err_descr) {
  Error::Verify(!sekret.empty());
  // Immortal, as a save on a worker may still take it while the process's statics are destroyed.
  struct SaveLock {
    std::mutex mutex;
  };
  // One lock serves all files and is held to the end, so the moves of two saves cannot mix. Saves
  // land in the order in which they take it: the last one in is what the file keeps.
  const std::scoped_lock lock(Immortal<SaveLock>().mutex);

  MsgPackDataWriter writer;
  const MetaIoError error = data.write(writer);
  // Returns before the disk is touched, so the earlier file stays as it was.
  if (error != MetaIoError::SUCCESS || writer.bytes().empty()) {
    err_descr = error == MetaIoError::SUCCESS ? "Data error: empty data" : "Data write error: " + EnumName(error);
    return DATA_ERR;
  }
  const fs::path temporary = Platform::GetPersistentPath(file_path_tmp);
  try {
    // The target is not touched until the temporary is fully written. A failure of the cipher is
    // caught below too, and reported as IO_ERR.
    WriteFileAtomically(temporary, TextOf(AES::Encrypt(writer.bytes(), sekret)));
    Replace(Platform::GetPersistentPath(file_path), temporary);
    return OK;
  } catch (const std::exception& failure) {
    err_descr = Format("IO write error: {0} at \n{1}", failure.what(), StackTrace::Here());
    RemoveTemporary(temporary);
    return engine::IsDiskFull(failure) ? IO_ERR_DISK_FULL : IO_ERR;
  }
}

EnumStateError StateHelper::LoadFromFile(IMetaStruct& data, const std::string& file_path, const std::string& sekret) {
  const EnumStateError result = ReadFile(data, Platform::GetPersistentPath(file_path), sekret);
  Log::Info(Format("Loading from file: {0}({1})", file_path, result));
  return result;
}

}  // namespace mochi

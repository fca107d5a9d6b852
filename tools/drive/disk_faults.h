// A disk that fails under the running game, through the file layer: every step of every write below the game's data
// and cache folders fails with one error, until the disk is mended. Files elsewhere, such as the driver's pictures,
// are still written.
#pragma once

namespace drive {

// ENOSPC is a full disk, EDQUOT a quota used up, EIO a failing device and EROFS a read-only one.
void FailDisk(int error);
void MendDisk();

}  // namespace drive

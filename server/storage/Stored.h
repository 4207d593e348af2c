#pragma once

// How a storage call ended. Absent and Conflict are answers about the data
// (no such row; a unique name or code already taken); Failed means the
// database could not be asked or could not commit, and nothing was changed.
enum class StorageStatus {
    Done,
    Absent,
    Conflict,
    Failed,
};

// A value read from storage, meaningful only when the status is Done.
template <typename T>
struct Stored
{
    StorageStatus status = StorageStatus::Failed;
    T value{};

    bool isDone() const { return status == StorageStatus::Done; }
};

#pragma once

#include <QString>
#include <optional>

#include "core/json.h"

// What a user typed into a form, kept on disk until the form is submitted: one file per user
// and form key under the user's data location, folders 0700 and files 0600, written whole
// (a crash mid-write leaves the previous draft). Users never see each other's drafts.
namespace DraftStore {
// The folder of a user's drafts; empty user ids get none.
QString folderFor(const QString& userId);
bool save(const QString& userId, const QString& key, const Json& draft);
std::optional<Json> load(const QString& userId, const QString& key);
bool remove(const QString& userId, const QString& key);
}  // namespace DraftStore

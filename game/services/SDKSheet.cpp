/*
 * Downloads the spreadsheet of advert ids and copies one row into an application record. GetTable
 * starts a worker thread for the transfer and a routine that waits for it on the main thread. The
 * worker touches only the shared download and the quitting flag, never the SDK object, so
 * splitting the text and changing the record need no lock. On failure an error is logged and the
 * callback is not called.
 */
#include <atomic>

#include "engine/core/Log.hpp"
#include "game/services/SDK.hpp"
#include "game/services/ServiceSettings.hpp"
#include "game/services/ServicesConfig.hpp"
#include "game/services/SheetTable.hpp"

namespace pk {

// Filled by the download thread; the main thread reads it once done is set.
struct SDK::TableDownload {
    std::atomic<bool> done{false};
    HttpResult result;
};

void SDK::GetTable(const std::string& id, const std::string& gridId, std::function<void(Rows)> callback) {
    std::string why;
    std::string url = SheetTable::ExportAddress(ServiceSettings::Current().spreadsheetHost, id, gridId, why);
    if (url.empty()) {
        Log::Error("spreadsheet not downloaded: " + why);
        return;
    }
    auto download = std::make_shared<TableDownload>();
    workers_.emplace_back([download, url, quitting = quitting_] {
        download->result = ServicesConfig::HttpGet(url, *quitting);
        // Must come after the result is stored: setting the atomic flag is what makes the finished
        // result visible to the main thread.
        download->done = true;
    });
    ++pendingDownloads_;
    StartRoutine(TableRoutine(download, std::move(callback)));
}

Routine SDK::TableRoutine(std::shared_ptr<TableDownload> download, std::function<void(Rows)> callback) {
    // The parameter keeps the download alive while it is waited for.
    co_await WaitFlag(download->done);
    // Counted down before the outcome is checked, so a failed download does not stay pending.
    --pendingDownloads_;
    const HttpResult& r = download->result;
    if (!r.ok) {
        Log::Error("spreadsheet download failed: " + r.error);
        co_return;
    }
    ApiDebug(r.body);
    if (callback) callback(SheetTable::Split(r.body));
}

bool SDK::ApplySheetRow(const Rows& rows, pk::ApiInfor& apiInfor) const {
    // Rows count from 0, so a rowIndex of 1 needs at least two rows. Both checks come before the
    // first assignment, which leaves the record unchanged on failure.
    if (rowIndex < 0 || static_cast<size_t>(rowIndex) >= rows.size()) {
        Log::Error("spreadsheet has " + std::to_string(rows.size()) + " rows; row " + std::to_string(rowIndex) +
                   " of the advert ids is missing");
        return false;
    }
    const auto& row = rows[static_cast<size_t>(rowIndex)];
    if (row.size() < 5) {
        Log::Error("spreadsheet row " + std::to_string(rowIndex) + " has " + std::to_string(row.size()) +
                   " cells; it needs 5 (name, -, banner, interstitial, reward)");
        return false;
    }
    // Cell 1 is skipped, and the bundle id comes from the settings rather than the sheet.
    apiInfor.AppName = row[0];
    apiInfor.BannerId = row[2];
    apiInfor.InterstitialId = row[3];
    apiInfor.RewardId = row[4];
    apiInfor.BundleId = ServiceSettings::Current().applicationId;
    return true;
}

void SDK::LoadAdsIDFromGoogleSheet(std::shared_ptr<pk::ApiInfor> apiInfor, bool isAnroid) {
    if (!apiInfor) return;
    if (!isAnroid) {
        Log::Error("only the Android sheet of advert ids is configured");
        return;
    }
    Ref<SDK> self(this);
    // The lambda shares ownership of the record, so it outlives the wait even if the caller lets
    // go of it.
    GetTable(AndroidSheetId, AndroidGridId, [self, apiInfor](Rows rows) {
        if (SDK* s = self.Get()) s->ApplySheetRow(rows, *apiInfor);
    });
}

}  // namespace pk

/*
 * Opens an address from the config through the Sharing service, then closes the window. For a
 * report the address is a mailto link, and ComposeBody fills its body from the player's words, the
 * device, the save, the stocks and the current pet. The text field's changes drive the send
 * button, while the confirm handler makes its own check for empty text.
 */
#include "ui/windows/support_windows.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/save/player.h"
#include "app/stocks/stock_util.h"
#include "config/game_settings.h"
#include "config/homes.h"
#include "config/outreach.h"
#include "config/pets.h"
#include "config/store/extensible_configs.h"
#include "engine/services/device.h"
#include "engine/services/http.h"
#include "engine/services/service.h"
#include "engine/services/sharing.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "home/rooms/location.h"
#include "home/rooms/location_manager.h"
#include "home/screen/current_pet.h"
#include "m3/flow/levels/match_three.h"
#include "m3/flow/lives/lives.h"
#include "pet/model/pet.h"

namespace mochi {
namespace {

// Support knows diamonds as "Gold", and coins as "Silver".
constexpr char kReportFormat[] =
    "{0} \n\nSystem Information:\nModel: {1}\nOS: {2}\nSystem memory: {3}\nGraphics: {4}\nProcessor: {5}\n\n"
    "Player Information:\nID: {6}\nLevel: {7}\nLocation: {8}\nLives: {9}\nGold: {10}\nSilver: {11}\nPaws: {12}\n"
    "Breed: {13}\nSexType: {14}";

ConfRef<ProtoSocial> Addresses() { return Engine::conf().Get<ProtoSocial>("@config/social"); }

// In a level the answer is "M3", and the location manager is not asked. Elsewhere it is the map of
// the current location, or empty text if there is none.
std::string LocationName() {
  if (Game::IsM3Screen()) return "M3";
  const Ref<Location> location = G::engine->location_manager->GetCurrent();
  return location ? location->proto()->map : "";
}

}  // namespace

REGISTER_WINDOW(ReportWindow, "windows/report");
REGISTER_WINDOW(CommunityWindow, "windows/fb/fb");

void ReportWindow::Describe(Description<ReportWindow>& d) {
  d.Extends<Window>();
  d.Field("text_field", &ReportWindow::text_field_).Required();
  d.Field("send_button", &ReportWindow::send_button_).Required();
  d.Method("ConfirmButtonClickHandler", &ReportWindow::ConfirmButtonClickHandler);
}

void ReportWindow::OnInitialize() {
  text_field_->on_change.Subscribe(this, &ReportWindow::UpdateSendButton);
  // Sets the button once by hand, so that it is right before the first change of the text.
  UpdateSendButton(text_field_->text());
}

void ReportWindow::UpdateSendButton(const std::string& text) { send_button_->set_interactable(!text.empty()); }

void ReportWindow::ConfirmButtonClickHandler() {
  // This handler can also be reached by its name in Describe, so it does not lean on the button
  // being greyed out.
  if (text_field_->text().empty()) return;
  // Subject and body are encoded because a bare "&" in the player's words would cut the body
  // short. The subject is sent as "BUG%20REPORT".
  Service<Sharing>().OpenUrl(Format("mailto:{0}?subject={1}&body={2}", Addresses()->support_mail_url,
                                    StringToURL("BUG REPORT"), StringToURL(ComposeBody())));
  Close();
}

std::string ReportWindow::ComposeBody() const {
  const Device& device = Service<Device>();
  const ConfGameSettings& stocks = *G::engine->settings;
  const Ref<Pet> pet = CurrentPet();
  // The arguments stand in the order of the numbers in kReportFormat, from {0} for the player's
  // words to {14} for the sex, so a change to one needs the same change to the other. Without a
  // pet the breed is empty and the sex is the name of UNDEFINED.
  return Format(kReportFormat, text_field_->text(), device.model, device.operating_system, device.memory_megabytes,
                device.graphics, device.processor, G::PLAYER_ID(), G::engine->player->current_level(), LocationName(),
                G::engine->m3->lives->GetAmount(), StockUtil::GetAmount(stocks.diamonds),
                StockUtil::GetAmount(stocks.money), StockUtil::GetAmount(stocks.paws), pet ? pet->proto()->breed : "",
                EnumName(pet ? pet->sex() : EnumSex::UNDEFINED));
}

std::string ReportWindow::StringToURL(std::string_view text) {
  std::string url;
  // Relies on UrlEncode writing a typed plus as "%2B", so that a "+" in its result can only be a
  // space: "a +b" becomes "a+%2Bb" and then "a%20%2Bb".
  for (const char c : UrlEncode(text)) url += c == '+' ? "%20" : std::string(1, c);
  return url;
}

void CommunityWindow::Describe(Description<CommunityWindow>& d) {
  d.Extends<Window>();
  d.Method("ConfirmButtonClickHandler", &CommunityWindow::ConfirmButtonClickHandler);
}

void CommunityWindow::ConfirmButtonClickHandler() {
  Service<Sharing>().OpenUrl(Addresses()->facebook_group_url);
  Close();
}

}  // namespace mochi

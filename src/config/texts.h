// Story texts, spoken messages and the dictionaries that translate them.
#pragma once

#include "config/conf_base.h"

namespace mochi {

NAMED_ENUM(EnumMessageType, GRANNY, GRANNY_WITH_MOCHI, ALICE, JOE);

// The pages of a story window.
struct ConfLocalizedText : ConfBase {
  RECORD(ConfLocalizedText, ConfBase);
  std::vector<ConfLocalizedString> strings;
};

struct ConfMessage : BaseMetaStruct {
  RECORD(ConfMessage, BaseMetaStruct);
  std::string name;
  std::string _message;
  std::string _alt_message;
  float duration = 15;  // Seconds; 0 or less waits for a tap.
  EnumMessageType message_type = EnumMessageType::GRANNY;
  bool need_set_player = false;  // Fill in %PLAYER_NAME%.
  bool need_set_cat = false;     // Fill in %CAT_NAME% and %CAT_NAME_1% to %CAT_NAME_6%.
  bool need_set_gender = false;  // A female cat gets `alt_message`.
  std::vector<std::string> _message_list;
  std::vector<std::string> _alt_message_list;

  LOCALISED_GETTER(message);
  LOCALISED_GETTER(alt_message);
  void set_message(std::string text) { _message = std::move(text); }
};

// "@game/messages"
struct ConfMessages : ProtoBase {
  RECORD(ConfMessages, ProtoBase);
  std::vector<ConfMessage> messages;
};

struct ConfI18NMsg : BaseMetaStruct {
  RECORD(ConfI18NMsg, BaseMetaStruct);
  std::string msg;  // The English text.
  std::string translation;
  std::vector<std::string> plurals;  // In place of `translation`, for a text with a count.
};

// The one entry of a dictionary file.
struct ConfI18NDict : ConfBase {
  RECORD(ConfI18NDict, ConfBase);
  std::string lang;
  std::vector<ConfI18NMsg> msgs;
};

struct ConfCharsRange : BaseMetaStruct {
  RECORD(ConfCharsRange, BaseMetaStruct);
  uint32_t from = 0;
  uint32_t to = 0;
};

struct ConfUnicodeTableEntry : BaseMetaStruct {
  RECORD(ConfUnicodeTableEntry, BaseMetaStruct);
  std::vector<std::string> locale;
  std::vector<ConfCharsRange> ranges;
};

struct ConfUnicodeTable : ConfBase {
  RECORD(ConfUnicodeTable, ConfBase);
  std::vector<ConfUnicodeTableEntry> entries;
};

}  // namespace mochi

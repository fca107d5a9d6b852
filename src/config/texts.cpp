/*
 * Registers the fields of the text, message and dictionary records. The underscored texts are
 * listed as stored, while ConfMessage's localised getters are declared under the names without the
 * underscore.
 */
#include "config/texts.h"

#include "data/runtime/define_record.h"

namespace mochi {

DEFINE_RECORD(ConfLocalizedText, strings);
DEFINE_RECORD(ConfMessage, name, _message, _alt_message, duration, message_type, need_set_player, need_set_cat,
              need_set_gender, _message_list, _alt_message_list);
DEFINE_RECORD(ConfMessages, messages);
DEFINE_RECORD(ConfI18NMsg, msg, translation, plurals);
DEFINE_RECORD(ConfI18NDict, lang, msgs);
DEFINE_RECORD(ConfCharsRange, from, to);
DEFINE_RECORD(ConfUnicodeTableEntry, locale, ranges);
DEFINE_RECORD(ConfUnicodeTable, entries);

}  // namespace mochi

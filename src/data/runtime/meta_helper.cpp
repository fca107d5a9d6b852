/*
 * Gives the hooks their starting values, and uses them to store records together with their class.
 * writeGeneric puts the class id ahead of the fields in one array; readGeneric takes the id first,
 * has CreateById make the record, and lets that record read the rest.
 */
#include "data/runtime/meta_helper.h"

#include "data/runtime/autogen_bundle.h"
#include "data/runtime/record_type.h"
#include "engine/base/exception.h"

namespace mochi {

decltype(MetaHelper::CreateById) MetaHelper::CreateById = AutogenBundle::createById;

decltype(MetaHelper::L_T) MetaHelper::L_T = [](const std::string& text) { return text; };
decltype(MetaHelper::L_FromList) MetaHelper::L_FromList = [](const Texts& list) {
  return list.empty() ? std::string() : list.front();
};
// Set this before L_IsPlural can return true: LocalisedText tests only L_IsPlural, and calling an
// empty std::function throws.
decltype(MetaHelper::L_Pluralize) MetaHelper::L_Pluralize;
decltype(MetaHelper::L_IsPlural) MetaHelper::L_IsPlural;

MetaHelper::LogCb MetaHelper::LogWarn = [](const std::string&) {};
MetaHelper::LogCb MetaHelper::LogError = [](const std::string& text) { throw engine::Exception(text); };
MetaHelper::LogCb MetaHelper::LogDebug = [](const std::string&) {};

namespace {

MetaIoError ReadWithClassId(IDataReader& reader, std::unique_ptr<IMetaStruct>& record) {
  uint32_t class_id = 0;
  RETURN_IF_FAILED(reader.BeginArray());
  RETURN_IF_FAILED(reader.ReadU32(class_id));
  record = MetaHelper::CreateById(class_id);
  if (!record) {
    MetaHelper::LogWarn("Could not create struct: " + std::to_string(class_id));
    // The array is still open on this return, as it is when readFields fails, so the caller cannot
    // simply go on to the next element.
    return MetaIoError::TYPE_DONT_MATCH;
  }
  RETURN_IF_FAILED(record->readFields(reader));
  return reader.EndArray();
}

}  // namespace

MetaIoError MetaHelper::writeGeneric(IDataWriter& writer, const IMetaStruct& record) {
  // One more than the fields, for the class id: a record of 3 fields makes an array of 4.
  RETURN_IF_FAILED(writer.BeginArray(record.getFieldsCount() + 1));
  RETURN_IF_FAILED(writer.WriteU32(record.CLASS_ID()));
  RETURN_IF_FAILED(record.writeFields(writer));
  return writer.EndArray();
}

std::unique_ptr<IMetaStruct> MetaHelper::readGeneric(IDataReader& reader, MetaIoError& error) {
  std::unique_ptr<IMetaStruct> record;
  error = ReadWithClassId(reader, record);
  // A record that was read only in part is dropped here, not handed out.
  if (error != MetaIoError::SUCCESS) return nullptr;
  return record;
}

std::string LocalisedText(const std::string& text, const std::vector<std::string>& list, double pluralize_for_n) {
  if (!text.empty()) return MetaHelper::L_T(text);
  const bool is_plural = MetaHelper::L_IsPlural && MetaHelper::L_IsPlural(list, "#");
  return is_plural ? MetaHelper::L_Pluralize(list, pluralize_for_n) : MetaHelper::L_FromList(list);
}

}  // namespace mochi

/*
 * Turns syntax trees into MessagePack, each record as an array of its fields. RecordWriter visits
 * a record's fields, keeps one closure for each, and runs them once their number is known; lists
 * of nodes lead back into Write, so a tree is written from its root down. WriteModule does this
 * for one tree, and WriteBundle puts the results behind a count, each with its format and id.
 */
#include "pack/scripts/bundle_writer.h"

#include "data/runtime/lz4_block.h"
#include "data/runtime/msgpack_writer.h"
#include "script/runtime/ast/ast_reader.h"

namespace script {
namespace {

using namespace tql;

// An array's size comes before its elements, so a record's fields are first gathered, and then written.
class RecordWriter final : FieldVisitor {
 public:
  // Each call has a writer and a field list of its own, so a nested record's fields don't count
  // towards the outer array.
  static void Write(mochi::MsgPackDataWriter& out, BaseMetaStruct& record, bool with_class_id) {
    RecordWriter writer(out);
    uint32_t class_id = AutogenBundle::ClassId(record);
    // The id counts as an element: a record with three fields becomes an array of four.
    if (with_class_id) writer.Field(class_id);
    record.ListFields(writer);
    writer.WriteArray(writer.fields_, [](const auto& write_field) { write_field(); });
  }

 private:
  explicit RecordWriter(mochi::MsgPackDataWriter& out) : out_(out) {}

  void WriteArray(const auto& list, auto write_element) {
    out_.BeginArray(static_cast<int32_t>(list.size()));
    for (const auto& element : list) write_element(element);
    out_.EndArray();
  }
  void Later(auto write) { fields_.emplace_back(write); }

  void Field(int32_t& value) override {
    Later([this, value] { out_.WriteI32(value); });
  }
  void Field(uint32_t& value) override {
    Later([this, value] { out_.WriteU32(value); });
  }
  void Field(double& value) override {
    Later([this, value] { out_.WriteDouble(value); });
  }
  void Field(std::string& value) override {
    // Texts and lists are held by reference, so they must stay alive and unchanged until Write has
    // run the closures.
    Later([&] { out_.WriteString(value); });
  }
  void Field(std::vector<uint32_t>& list) override {
    Later([&] { WriteArray(list, [&](uint32_t value) { out_.WriteU32(value); }); });
  }
  void Field(std::vector<Ref<AST_Base>>& list) override {
    // The list's static type is only the base, so each node carries its class id. The list of
    // AST_UseParam below needs none.
    Later([&] { WriteArray(list, [&](const auto& node) { Write(out_, *node, /*with_class_id=*/true); }); });
  }
  void Field(std::vector<Ref<AST_UseParam>>& list) override {
    Later([&] { WriteArray(list, [&](const auto& param) { Write(out_, *param, /*with_class_id=*/false); }); });
  }

  mochi::MsgPackDataWriter& out_;
  std::vector<std::function<void()>> fields_;
};

}  // namespace

mochi::Bytes WriteModule(AST_Module& tree) {
  mochi::MsgPackDataWriter out;
  RecordWriter::Write(out, tree, /*with_class_id=*/false);
  return out.TakeBytes();
}

mochi::Bytes WriteBundle(const Trees& trees, ModuleFormat format) {
  mochi::MsgPackDataWriter out;
  const auto next_value = [&]() -> mochi::MsgPackDataWriter& {
    out.reset();
    return out;
  };
  // Two modules give seven values: this count, then three for each module.
  next_value().WriteI32(static_cast<int32_t>(trees.size()));
  for (const Ref<AST_Module>& tree : trees) {
    const mochi::Bytes plain = WriteModule(*tree);
    next_value().WriteI32(static_cast<int32_t>(format));
    next_value().WriteU32(tree->nname);
    next_value().WriteRaw(format == ModuleFormat::Lz4 ? mochi::Lz4Block::Compress(plain) : plain);
  }
  return out.TakeBytes();
}

}  // namespace script

/*
 * Rebuilds syntax-tree records from MessagePack bytes by having each record list its own fields.
 * RecordReader is the visitor that ListFields calls; for a child node it reads the class id, makes
 * the record through createById and recurses into it, so the tree's depth is also the depth of
 * calls. The first error stays in error_, turns the remaining field reads into no-ops and is
 * returned by ReadFieldsToEnd at every level.
 */
#include "script/runtime/ast/ast_reader.h"

#include "data/runtime/msgpack_reader.h"
#include "script/runtime/hashed_name.h"

namespace tql {
namespace {

using enum MetaIoError;

// Far more than the interpreter can build, and far less than would overflow the call stack.
constexpr int kMaxDepth = 400;

using Factories = std::unordered_map<uint32_t, Ref<BaseMetaStruct> (*)()>;

// Makes one entry for each class, keyed by the hash of kClassName. Renaming a record class
// therefore changes the stored id that it answers to.
template <class... Records>
Factories FactoriesOf() {
  return {{Hash::CRC28(Records::kClassName), [] { return Ref<BaseMetaStruct>(New<Records>()); }}...};
}

// After the first failure, it reads no further field.
class RecordReader final : FieldVisitor {
 public:
  explicit RecordReader(mochi::ByteView bytes) : reader_(bytes, &MetaHelper::LogWarn) {}

  MetaIoError ReadPlain(BaseMetaStruct& record) {
    const MetaIoError error = reader_.BeginArray();
    // DATA_MISSING0 tells that the record's own array is missing, as opposed to something within
    // it.
    if (error != SUCCESS) return error == DATA_MISSING ? DATA_MISSING0 : error;
    return ReadFieldsToEnd(record);
  }

 private:
  MetaIoError ReadFieldsToEnd(BaseMetaStruct& record) {
    // The outermost record counts as 1, so one at depth 401 fails. This path leaves depth_ raised,
    // as the error ends the reader's work anyway.
    if (++depth_ > kMaxDepth) return FAIL_READ;
    record.ListFields(*this);
    --depth_;
    // ListFields returns nothing, so a field's failure is picked up from error_.
    RETURN_IF_FAILED(error_);
    return reader_.EndArray();
  }

  MetaIoError Read(uint32_t& value) { return reader_.ReadU32(value); }

  MetaIoError Read(Ref<AST_UseParam>& param) {
    param = New<AST_UseParam>();
    return ReadPlain(*param);
  }

  MetaIoError Read(Ref<AST_Base>& node) {
    uint32_t class_id = 0;
    RETURN_IF_FAILED(reader_.BeginArray());
    RETURN_IF_FAILED(reader_.ReadU32(class_id));
    node = CheckedCast<AST_Base>(AutogenBundle::createById(class_id));
    // The class id was the first element of the array, so the fields go on from there in the same
    // array.
    if (node) return ReadFieldsToEnd(*node);
    MetaHelper::LogWarn(::fmt::format("Could not create struct: {}", class_id));
    return TYPE_DONT_MATCH;
  }

  // The list grows with what is really there: at every level of nesting, a header can claim all the bytes left.
  template <class T>
  MetaIoError ReadList(std::vector<T>& list) {
    int32_t size = 0;
    RETURN_IF_FAILED(reader_.BeginArray());
    RETURN_IF_FAILED(reader_.GetArraySize(size));
    for (int i = 0; i < size; ++i) {
      T element{};
      RETURN_IF_FAILED(Read(element));
      // An element that fails is not added; those before it stay in the list.
      list.push_back(std::move(element));
    }
    return reader_.EndArray();
  }

  void Then(auto read) {
    // Nested records share error_. A failure inside one is also returned through ReadList, so the
    // outer assignment stores the same error again instead of covering it.
    if (error_ == SUCCESS) error_ = read();
  }

  // clang-format off
  void Field(int32_t& value) override { Then([&] { return reader_.ReadI32(value); }); }
  void Field(uint32_t& value) override { Then([&] { return reader_.ReadU32(value); }); }
  void Field(double& value) override { Then([&] { return reader_.ReadDouble(value); }); }
  void Field(std::string& value) override { Then([&] { return reader_.ReadString(value); }); }
  void Field(std::vector<uint32_t>& list) override { Then([&] { return ReadList(list); }); }
  void Field(std::vector<Ref<AST_Base>>& list) override { Then([&] { return ReadList(list); }); }
  void Field(std::vector<Ref<AST_UseParam>>& list) override { Then([&] { return ReadList(list); }); }
  // clang-format on

  mochi::MsgPackDataReader reader_;
  MetaIoError error_ = SUCCESS;
  int depth_ = 0;
};

}  // namespace

uint32_t AutogenBundle::ClassId(const BaseMetaStruct& record) { return Hash::CRC28(record.class_name()); }

Ref<BaseMetaStruct> AutogenBundle::createById(uint32_t id) {
  // Built on the first call. A new record class must be added to this list, or its id counts as
  // unknown.
  static const Factories factories =
      FactoriesOf<AST_Base, AST, AST_Interim, AST_Import, AST_Module, AST_VarDecl, AST_FuncDecl, AST_LambdaDecl,
                  AST_UseParam, AST_ClassDecl, AST_EnumDecl, AST_EnumItem, AST_Block, AST_TypeCast, AST_Call,
                  AST_Return, AST_Break, AST_PopValue, AST_Literal, AST_BinaryOpExp, AST_UnaryOpExp, AST_New, AST_Inc,
                  AST_JsonObj, AST_JsonArr, AST_JsonArrAddItem, AST_JsonPair>();
  const auto found = factories.find(id);
  return found == factories.end() ? nullptr : found->second();
}

MetaIoError MetaHelper::read(mochi::ByteView bytes, BaseMetaStruct& record) {
  // A new reader for each call, so neither an error nor a depth carries over.
  return RecordReader(bytes).ReadPlain(record);
}

}  // namespace tql

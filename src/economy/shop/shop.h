// What the stores remember between visits: which items are new, and the section last shown. `G::engine->shop`.
#pragma once

#include "config/conf_ref.h"
#include "core/prelude.h"

namespace mochi {

class IConfigReader;
struct ConfClothesStoreSection;
struct ConfDecorSection;
struct DataNewItem;

class INoveltyCollection {
 public:
  virtual ~INoveltyCollection() = default;
  virtual int32_t Count() const = 0;
  virtual bool Has(uint32_t proto_id) const = 0;
  virtual void Remove(uint32_t proto_id) = 0;
};

class NoveltyCollection : public INoveltyCollection {
 public:
  explicit NoveltyCollection(Callback<> on_change) : on_change_(std::move(on_change)) {}

  int32_t Count() const override { return static_cast<int32_t>(novelties_.size()); }
  bool Has(uint32_t proto_id) const override;
  // False when it is marked already.
  bool Add(uint32_t proto_id);
  void Remove(uint32_t proto_id) override;

  void Save(std::vector<uint32_t>& ids) const { ids = novelties_; }
  // Does not count as a change.
  void Load(const std::vector<uint32_t>& ids);

 private:
  std::vector<uint32_t> novelties_;
  Callback<> on_change_;
};

class IShopNovelties : public Object {
 public:
  virtual INoveltyCollection& Decors() = 0;
  virtual INoveltyCollection& Clothes() = 0;
  // Throws at the first id that is neither a dress nor a decor.
  virtual void Unlock(const std::vector<uint32_t>& proto_ids) = 0;
};

class ShopNovelties : public IShopNovelties {
 public:
  ShopNovelties(Ref<IConfigReader> config_reader, const Callback<>& on_change);

  NoveltyCollection& Decors() override { return decors_; }
  NoveltyCollection& Clothes() override { return clothes_; }
  void Unlock(const std::vector<uint32_t>& proto_ids) override;

  void Save(std::vector<uint32_t>& new_ids, std::vector<uint32_t>& new_clothes_ids) const;
  void Load(const std::vector<uint32_t>& new_ids, const std::vector<uint32_t>& new_clothes_ids);

 private:
  Ref<IConfigReader> config_reader_;
  NoveltyCollection decors_;
  NoveltyCollection clothes_;
};

class Shop : public Object {
 public:
  explicit Shop(Ref<IConfigReader> config_reader);

  const Ref<ShopNovelties> novelties;
  // These are not saved.
  ConfRef<ConfDecorSection> last_decor_section;
  ConfRef<ConfClothesStoreSection> last_clothes_section;
};

// The novelty marks as rows of the saved game.
class NewItems : public Object {
 public:
  explicit NewItems(Ref<ShopNovelties> novelties) : novelties_(std::move(novelties)) {}

  void Save(std::vector<DataNewItem>& rows) const;
  void Load(const std::vector<DataNewItem>& rows);

 private:
  Ref<ShopNovelties> novelties_;
};

}  // namespace mochi

#include "iconic/object_store.h"

#include "system/system_params.h"

#include <cstring>
#include <mutex>
#include <unordered_set>

namespace zarvik {

struct KeyPayload {
  ObjectList objects;
  std::vector<ChannelRecord> channel_records;
  std::vector<ChannelRecord*> channel_pointers;
};

namespace {

struct Registry {
  std::mutex mutex;
  std::unordered_set<const ObjectRecord*> live;
};

Registry& Reg() {
  static Registry* registry = new Registry;  // outlives every static user
  return *registry;
}

void FillChannels(ObjectRecord* rec, KeyPayload* payload, const IconicObject* first) {
  if (!first || !first->IsImage()) return;
  const Image& image = first->AsImage();
  const int n = image.NumChannels();
  if (n == 0) return;
  payload->channel_records.resize(static_cast<size_t>(n));
  payload->channel_pointers.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const cv::Mat& m = image.Channel(i);
    ChannelRecord& c = payload->channel_records[static_cast<size_t>(i)];
    std::memset(&c, 0, sizeof c);
    c.pixels = m.data;
    c.width = m.cols;
    c.height = m.rows;
    c.type_code = PixelTypeCode(image.type());
    c.pixel_bytes = static_cast<int32_t>(m.elemSize());
    c.row_stride = static_cast<int64_t>(m.step[0]);
    c.type_name = image.TypeName();
    c.channel_index = i;
    c.flag = image.External() ? 1 : 0;
    payload->channel_pointers[static_cast<size_t>(i)] = &c;
  }
  rec->channels = payload->channel_pointers.data();
  rec->num_channels = static_cast<int16_t>(std::min(n, 32767));
}

Zkey NewKey(ObjectList objects) {
  auto* payload = new KeyPayload{std::move(objects), {}, {}};
  auto* rec = new ObjectRecord;
  std::memset(rec, 0, sizeof *rec);
  rec->word = payload->objects.empty() ? kEmptyTupleWord : ObjClassRecordWord(payload->objects[0]->Class());
  rec->live = kLiveTag;
  rec->count = static_cast<int64_t>(payload->objects.size());
  rec->payload = payload;
  FillChannels(rec, payload, payload->objects.empty() ? nullptr : payload->objects[0].get());
  Registry& reg = Reg();
  std::lock_guard<std::mutex> lock(reg.mutex);
  reg.live.insert(rec);
  return static_cast<Zkey>(reinterpret_cast<intptr_t>(rec));
}

const ObjectRecord* AsRecord(Zkey key) { return reinterpret_cast<const ObjectRecord*>(static_cast<intptr_t>(key)); }

void Destroy(ObjectRecord* rec) {
  rec->live = 0;
  delete rec->payload;
  delete rec;
}

}  // namespace

Zkey StoreCreate(ObjectList objects) {
  // The default image grows to the largest image the library holds, so
  // that clipping region results to it never cuts into an image.
  for (const ObjectPtr& o : objects)
    if (o && o->IsImage()) GrowDefaultImage(o->AsImage().width(), o->AsImage().height());
  return NewKey(std::move(objects));
}
Zkey StoreCreateEmpty() { return NewKey({}); }

bool StoreIsValid(Zkey key) {
  if (key == 0 || key == Z_KEY_NOT_PRODUCED) return false;
  Registry& reg = Reg();
  std::lock_guard<std::mutex> lock(reg.mutex);
  return reg.live.count(AsRecord(key)) != 0;
}

bool StoreGet(Zkey key, ObjectList* objects) {
  if (key == 0 || key == Z_KEY_NOT_PRODUCED) return false;
  Registry& reg = Reg();
  std::lock_guard<std::mutex> lock(reg.mutex);
  const ObjectRecord* rec = AsRecord(key);
  if (!reg.live.count(rec)) return false;
  *objects = rec->payload->objects;
  return true;
}

int64_t StoreCount(Zkey key) {
  if (key == 0 || key == Z_KEY_NOT_PRODUCED) return -1;
  Registry& reg = Reg();
  std::lock_guard<std::mutex> lock(reg.mutex);
  const ObjectRecord* rec = AsRecord(key);
  return reg.live.count(rec) ? rec->count : -1;
}

Zkey StoreCopy(Zkey key) {
  ObjectList objs;
  if (!StoreGet(key, &objs)) return 0;
  return NewKey(std::move(objs));
}

Zkey StoreSelect(Zkey key, int64_t index, int64_t count) {
  ObjectList objs;
  if (!StoreGet(key, &objs)) return 0;
  const auto n = static_cast<int64_t>(objs.size());
  if (count < 0) count = n - index + 1;
  if (index < 1 || count < 0 || index - 1 + count > n) return 0;
  ObjectList part(objs.begin() + (index - 1), objs.begin() + (index - 1 + count));
  return NewKey(std::move(part));
}

Zkey StoreConcat(Zkey a, Zkey b) {
  ObjectList oa, ob;
  if (a != 0 && !StoreGet(a, &oa)) return 0;
  if (b != 0 && !StoreGet(b, &ob)) return 0;
  oa.insert(oa.end(), ob.begin(), ob.end());
  return NewKey(std::move(oa));
}

bool StoreRelease(Zkey key) {
  if (key == 0 || key == Z_KEY_NOT_PRODUCED) return false;
  auto* rec = const_cast<ObjectRecord*>(AsRecord(key));
  {
    Registry& reg = Reg();
    std::lock_guard<std::mutex> lock(reg.mutex);
    if (!reg.live.erase(rec)) return false;
  }
  // Objects are freed outside the lock; large images take a while.
  Destroy(rec);
  return true;
}

int64_t StoreLiveKeys() {
  Registry& reg = Reg();
  std::lock_guard<std::mutex> lock(reg.mutex);
  return static_cast<int64_t>(reg.live.size());
}

void StoreReleaseAll() {
  std::unordered_set<const ObjectRecord*> all;
  {
    Registry& reg = Reg();
    std::lock_guard<std::mutex> lock(reg.mutex);
    all.swap(reg.live);
  }
  for (const ObjectRecord* rec : all) Destroy(const_cast<ObjectRecord*>(rec));
}

const ObjectRecord* IconicObject::Surrogate() const {
  if (ObjectRecord* rec = surrogate_.load(std::memory_order_acquire)) return rec;
  auto* payload = new KeyPayload;
  auto* rec = new ObjectRecord;
  std::memset(rec, 0, sizeof *rec);
  rec->word = ObjClassRecordWord(Class());
  rec->live = kLiveTag;
  rec->count = 1;
  rec->payload = payload;
  FillChannels(rec, payload, this);
  ObjectRecord* expected = nullptr;
  if (!surrogate_.compare_exchange_strong(expected, rec, std::memory_order_acq_rel)) {
    Destroy(rec);
    return expected;
  }
  return rec;
}

IconicObject::~IconicObject() {
  if (ObjectRecord* rec = surrogate_.load()) Destroy(rec);
}

const ObjectRecord* StoreRecord(Zkey key) { return StoreIsValid(key) ? AsRecord(key) : nullptr; }

}  // namespace zarvik

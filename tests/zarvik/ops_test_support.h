// Calling library operators from tests through the C interface, with
// owned tuples and keys, and moving images between OpenCV and the library.
#ifndef TESTS_ZARVIK_OPS_TEST_SUPPORT_H
#define TESTS_ZARVIK_OPS_TEST_SUPPORT_H

#include <zarvik/zarvik.h>
#include <zarvik/zoperators.h>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zt {

// A control tuple with a stable address, released with the object.
class Tuple {
 public:
  Tuple() : t_(new Zctuple) { Reset(); }
  Tuple(std::initializer_list<Zlong> v) : Tuple() { for (Zlong x : v) Append(x); }
  Tuple(std::initializer_list<double> v) : Tuple() { for (double x : v) Append(x); }
  Tuple(const char* s) : Tuple() { Append(std::string(s)); }
  Tuple(const std::string& s) : Tuple() { Append(s); }
  static Tuple Ints(const std::vector<Zlong>& v) { Tuple t; for (Zlong x : v) t.Append(x); return t; }
  static Tuple Reals(const std::vector<double>& v) { Tuple t; for (double x : v) t.Append(x); return t; }
  static Tuple Strings(const std::vector<std::string>& v) { Tuple t; for (const auto& x : v) t.Append(x); return t; }
  static Tuple Handle(Zphandle h) { Tuple t; F_set_h(t.get(), h, 0); return t; }
  Tuple(Tuple&&) = default;
  Tuple& operator=(Tuple&&) = default;
  ~Tuple() {
    if (t_ && t_->capacity != Z_CAPACITY_NOT_PRODUCED) F_destroy_tuple(t_.get());
  }

  void Append(Zlong v) { F_set_i(get(), v, Length()); }
  void Append(double v) { F_set_d(get(), v, Length()); }
  void Append(const std::string& v) { F_set_s(get(), v.c_str(), Length()); }
  void Reset() {
    std::memset(t_.get(), 0, sizeof(Zctuple));
    t_->elem = t_.get();
  }

  Zctuple* get() const { return t_.get(); }
  bool Produced() const { return t_->capacity != Z_CAPACITY_NOT_PRODUCED; }
  Zlong Length() const { return Produced() ? t_->length : 0; }
  int Type(Zlong i) const { return F_get_type(get(), i); }
  Zlong I(Zlong i = 0) const { return ZctGetL(get(), i, 0); }
  double D(Zlong i = 0) const { return Type(i) == Z_TYPE_INT ? double(ZctGetL(get(), i, 0)) : ZctGetD(get(), i, 0); }
  std::string S(Zlong i = 0) const { return ZctGetS(get(), i, 0); }
  Zphandle H(Zlong i = 0) const { return ZctGetH(get(), i, 0); }
  std::vector<double> Reals() const {
    std::vector<double> v;
    for (Zlong i = 0; i < Length(); ++i) v.push_back(D(i));
    return v;
  }
  std::vector<std::string> Strings() const {
    std::vector<std::string> v;
    for (Zlong i = 0; i < Length(); ++i) v.push_back(S(i));
    return v;
  }

 private:
  std::unique_ptr<Zctuple> t_;
};

// An object key released with clear_obj.
class Key {
 public:
  Key() = default;
  explicit Key(Zkey k) : k_(k) {}
  Key(Key&& o) noexcept : k_(o.k_) { o.k_ = Z_NO_OBJECT; }
  Key& operator=(Key&& o) noexcept {
    std::swap(k_, o.k_);
    return *this;
  }
  ~Key();
  Zkey get() const { return k_; }
  Zkey* slot() { return &k_; }

 private:
  Zkey k_ = Z_NO_OBJECT;
};

struct Result {
  Zerror err = Z_MSG_FAIL;
  std::vector<Key> obj;
  std::vector<Tuple> ctrl;
};

// Calls an operator by name with the given inputs.
inline Result Call(const char* name, std::vector<Zkey> in_obj, std::vector<const Tuple*> in_ctrl) {
  Result r;
  const int op = ZFindProcNumber(name);
  EXPECT_GE(op, 0) << "operator " << name;
  if (op < 0) return r;
  EXPECT_EQ(size_t(ZOIGet_NumInpObjPar(op)), in_obj.size()) << name;
  EXPECT_EQ(size_t(ZOIGet_NumInpCtrlPar(op)), in_ctrl.size()) << name;
  std::vector<Zctuple> ctrl(in_ctrl.size());
  for (size_t i = 0; i < in_ctrl.size(); ++i) ctrl[i] = *in_ctrl[i]->get();
  std::vector<Zkey> out_obj(size_t(ZOIGet_NumOutpObjPar(op)) + 1);
  r.ctrl.resize(size_t(ZOIGet_NumOutpCtrlPar(op)));
  std::vector<Zctuple> out_ctrl(r.ctrl.size() + 1);
  in_obj.push_back(Z_NO_OBJECT);
  ctrl.emplace_back();
  r.err = T_call_zarvik_by_id(op, in_obj.data(), out_obj.data(), ctrl.data(), out_ctrl.data());
  for (size_t i = 0; i + 1 < out_obj.size(); ++i)
    r.obj.emplace_back(out_obj[i] == Z_KEY_NOT_PRODUCED ? Z_NO_OBJECT : out_obj[i]);
  for (size_t i = 0; i < r.ctrl.size(); ++i) {
    *r.ctrl[i].get() = out_ctrl[i];
    if (out_ctrl[i].capacity == 0) r.ctrl[i].get()->elem = r.ctrl[i].get();
  }
  return r;
}

inline Key::~Key() {
  if (k_ != Z_NO_OBJECT) Call("clear_obj", {k_}, {});
}

// Runs an operator that must succeed and returns its result.
inline Result Ok(const char* name, std::vector<Zkey> in_obj, std::vector<const Tuple*> in_ctrl) {
  Result r = Call(name, std::move(in_obj), std::move(in_ctrl));
  EXPECT_EQ(r.err, Z_MSG_TRUE) << name << ": " << ZErrText(r.err);
  return r;
}

inline const char* TypeName(int depth) {
  switch (depth) {
    case CV_8U: return "byte";
    case CV_8S: return "int1";
    case CV_16U: return "uint2";
    case CV_16S: return "int2";
    case CV_32S: return "int4";
    default: return "real";
  }
}

// A library image of a matrix: one channel per matrix channel, in the
// matrix's channel order.
inline Key ImageFromMat(const cv::Mat& mat) {
  std::vector<cv::Mat> planes;
  cv::split(mat, planes);
  Key result;
  for (const cv::Mat& plane : planes) {
    cv::Mat p = plane.isContinuous() ? plane : plane.clone();
    Tuple type(TypeName(p.depth())), w{Zlong(p.cols)}, h{Zlong(p.rows)},
        ptr{Zlong(reinterpret_cast<intptr_t>(p.data))};
    Result r = Ok("gen_image1", {}, {&type, &w, &h, &ptr});
    if (result.get() == Z_NO_OBJECT) {
      result = std::move(r.obj[0]);
    } else {
      Result joined = Ok("append_channel", {result.get(), r.obj[0].get()}, {});
      result = std::move(joined.obj[0]);
    }
  }
  return result;
}

// Channel `c` (0-based) of the first image of `key`, copied.
inline cv::Mat ChannelToMat(Zkey key, int c = 0) {
  Tuple index{Zlong(c + 1)};
  Result ch = Ok("access_channel", {key}, {&index});
  if (ch.err != Z_MSG_TRUE) return cv::Mat();
  Result p = Ok("get_image_pointer1", {ch.obj[0].get()}, {});
  if (p.err != Z_MSG_TRUE) return cv::Mat();
  const std::string type = p.ctrl[1].S();
  int depth = type == "byte" ? CV_8U : type == "int1" ? CV_8S : type == "uint2" ? CV_16U : type == "int2" ? CV_16S
            : type == "int4" ? CV_32S : CV_32F;
  cv::Mat view(int(p.ctrl[3].I()), int(p.ctrl[2].I()), depth, reinterpret_cast<void*>(p.ctrl[0].I()));
  return view.clone();
}

inline cv::Mat ImageToMat(Zkey key) {
  Result n = Ok("count_channels", {key}, {});
  std::vector<cv::Mat> planes;
  for (int c = 0; c < n.ctrl[0].I(); ++c) planes.push_back(ChannelToMat(key, c));
  cv::Mat mat;
  cv::merge(planes, mat);
  return mat;
}

inline double MaxAbsDiff(const cv::Mat& a, const cv::Mat& b) {
  if (a.size() != b.size() || a.channels() != b.channels()) return 1e300;
  cv::Mat fa, fb;
  a.convertTo(fa, CV_64F);
  b.convertTo(fb, CV_64F);
  return cv::norm(fa, fb, cv::NORM_INF);
}

// A fresh directory under the test temporary root, removed afterwards.
class TempDir {
 public:
  TempDir() {
    const char* root = std::getenv("ZEPH_TEST_TMP");
    std::filesystem::path base = root ? root : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(base);
    std::string pattern = (base / "zarvik_ops_XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace zt

#endif

// The parameters of the internal operations and control statements, and the
// semantic types they register.
#include "operatordb_test_support.h"

#include "operatordb/ZenOperatorDescr.h"
#include "operatordb/ZenSemTypeRegistry.h"

#include <algorithm>

using namespace opdb_test;

namespace {

const ZenOperatorDescr &Descr(const char *name) {
  return *Db().GetOperatorDescr(Db().FindOperation(name));
}

/// "Name:defaultType:semType:default:[values]" of every parameter.
std::string ParamSummary(const ZenOperatorDescr &descr) {
  std::string out;
  for (int group = 0; group < 4; ++group) {
    for (const ZenParamDescr *param : descr.GetParams(group)) {
      std::list<std::string> values;
      param->GetValueTexts(values);
      out += std::to_string(group) + ":" + param->GetName() + ":" +
             param->GetDefaultType() + ":" + param->GetSemType() + ":" +
             param->DefaultValueText() + ":[";
      bool first = true;
      for (const std::string &value : values) {
        out += (first ? "" : ",") + value;
        first = false;
      }
      out += "] ";
    }
  }
  return out;
}

} // namespace

TEST(OperatorTables, InternalOperationParameters) {
  struct Case {
    const char *name;
    const char *params;
  } cases[] = {
      {"assign", "2:Input:any:any::[] 3:Result:any:any::[] "},
      {"assign_at",
       "2:Index:integer:integer::[] 2:Value:any:any::[] 3:Result:any:any::[] "},
      {"throw", "2:Exception:any:exception:[]:[] "},
      {"comment", "2:Comment:string:declaration::[] "},
      {"export_def",
       "2:Position:string:string:'in_place':['at_file_begin',"
       "'before_procedure','in_place','after_procedure','at_file_end'] "
       "2:Declaration:string:declaration::[] "},
      {"global",
       "2:Declaration:string:declaration:object:[object,tuple,def object,"
       "def tuple,object vector(1),tuple vector(1),def object vector(1),"
       "def tuple vector(1)] "},
      {"import", "2:Path:string:filename.read_dir_or_file:'.':['.'] "},
      {"dev_set_system",
       "2:Name:string:attribute.name:'jit_enabled':['jit_enabled'] "
       "2:Value:any:attribute.value:0:[0,1] "},
      {"dev_set_check",
       "2:Mode:string:string:'~give_error':['~give_error','give_error'] "},
      {"dev_error_var",
       "2:ErrorVar:string:variable:ErrorVar:[] 2:Mode:integer:integer:1:[0,1] "},
      {"dev_update_time", "2:DisplayMode:string:string:'off':['on','off'] "},
      {"dev_clear_obj", "0:Object:object:object::[] "},
      {"par_join", "2:ThreadID:integer:thread_id::[] "},
      {"convert_tuple_to_vector_1d",
       "2:InputTuple:any:any::[] 2:SubTupleLength:integer:number:1:[] "
       "3:ResultVector:any:any::[] "},
      {"stop", ""},
      {"return", ""},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ParamSummary(Descr(c.name)), c.params) << c.name;
  EXPECT_TRUE(Descr("dev_update_pc").IsSameSignature(Descr("dev_update_time")));
}

TEST(OperatorTables, ControlStatementParameters) {
  EXPECT_EQ(ParamSummary(Descr("for")),
            "2:Start:integer:number:1:[] 2:End:integer:number:5:[] "
            "2:Step:integer:number:1:[] 3:Index:integer:number::[] ");
  EXPECT_EQ(ParamSummary(Descr("case")), "2:Constant:integer:integer:1:[] ");
  EXPECT_EQ(ParamSummary(Descr("until")), "2:Condition:integer:integer::[] ");
  EXPECT_EQ(ParamSummary(Descr("switch")),
            "2:ControlExpression:integer:integer::[] ");
  EXPECT_EQ(ParamSummary(Descr("catch")), "3:Exception:any:exception::[] ");
  for (const char *name : {"break", "continue", "repeat", "else", "endtry"})
    EXPECT_EQ(ParamSummary(Descr(name)), "") << name;
}

TEST(OperatorTables, OnlyInsertWarnsAndNothingIsDocumented) {
  for (int kind : {1, 2}) {
    const ZenOperatorDB::OperatorGroup &group = Db().GetGroup(kind);
    for (int i = 0; i < static_cast<int>(group.GetSize()); ++i) {
      const ZenOperatorDescr &descr = *group.GetEntry(i);
      EXPECT_EQ(descr.GetKind(), kind);
      EXPECT_EQ(descr.GetInfoHelper(), nullptr);
      EXPECT_EQ(descr.GetShortDescription(), "");
      EXPECT_EQ(descr.GetChapterPath(), "");
      EXPECT_EQ(descr.IsWarningSet(), descr.GetName() == "insert")
          << descr.GetName();
    }
  }
  EXPECT_EQ(Descr("insert").GetWarning(),
            "This operator is obsolete and should not be used in new "
            "programs.\nThe modifying version of the insert operator was "
            "replaced by the operator assign_at.\nThis operator uses the same "
            "notation in the full text editor, so that it is used "
            "automatically.\nThe non-modifying version of the insert operator "
            "is replaced by the new ZARVIK operator tuple_replace.");
}

TEST(OperatorTables, SemanticTypeIdsOfTheParameters) {
  for (int kind : {1, 2}) {
    const ZenOperatorDB::OperatorGroup &group = Db().GetGroup(kind);
    for (int i = 0; i < static_cast<int>(group.GetSize()); ++i)
      for (int g = 0; g < 4; ++g)
        for (const ZenParamDescr *param : group.GetEntry(i)->GetParams(g)) {
          int id = g < 2 ? IconicSemTypeId(param->GetSemType())
                         : CtrlSemTypeId(param->GetSemType());
          EXPECT_EQ(param->GetSemTypeId(), id) << param->GetName();
          EXPECT_EQ(g < 2 ? IconicSemTypeName(id) : CtrlSemTypeName(id),
                    param->GetSemType());
        }
  }
  EXPECT_EQ(Descr("dev_clear_obj").GetParam(0, 0)->GetSemTypeId(),
            ObjectSemTypeId());
  EXPECT_EQ(Descr("par_join").GetParam(2, 0)->GetSemTypeId(),
            ThreadIdSemTypeId());

  auto contains = [](const std::list<std::string> &list, const char *text) {
    return std::find(list.begin(), list.end(), text) != list.end();
  };
  std::list<std::string> bases = GetCtrlSemTypeBases();
  for (const char *base : {"attribute", "filename", "thread_id", "exception"})
    EXPECT_TRUE(contains(bases, base)) << base;
  EXPECT_FALSE(contains(bases, "attribute.name"));
  std::list<std::string> subtypes = GetCtrlSemTypeSubtypes("attribute");
  EXPECT_TRUE(contains(subtypes, "name"));
  EXPECT_TRUE(contains(subtypes, "value"));
  EXPECT_TRUE(
      contains(GetCtrlSemTypeSubtypes("filename"), "read_dir_or_file"));
}

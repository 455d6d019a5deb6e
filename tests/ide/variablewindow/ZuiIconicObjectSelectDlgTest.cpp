// The object selection dialog lists one line per object, channel and
// vector element, resolves a line back into its object, and forgets the
// variable when asked.

#include "var_window_fixture.h"

#include "variablewindow/ZuiIconicObjectSelectDlg.h"

#include "codemodel/procedures/variables/ZenVariableInst.h"

#include <QListWidget>

namespace {

QStringList Lines(QListWidget *list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i)
    texts << list->item(i)->text();
  return texts;
}

class ObjectSelectTest : public VarWindowTest {
protected:
  ZuiIconicObjectSelectDlg *Follow(const char *name) {
    ZuiIconicObjectSelectDlg *dialog = window->GetSelectDialog();
    dialog->show();
    ZenVariableInst *inst = Tile(name)->GetVariableInst();
    dialog->SetVariableInst(inst);
    return dialog;
  }
};

TEST_F(ObjectSelectTest, RegionsAreListedOneLinePerObjectAndResolveBack) {
  Write({"read_image (Image, 'ramp_disk')", "threshold (Image, Region, 100, 255)", "connection (Region, Parts)",
         "Objects.at(0) := Image", "Objects.at(1) := Region", "N := 1"});
  Open();
  Step(5);
  ZuiIconicObjectSelectDlg *dialog = Follow("Region");
  EXPECT_EQ(dialog->windowTitle(), "Region");
  const QStringList region = Lines(dialog->ObjectList());
  ASSERT_EQ(region.size(), 1);
  EXPECT_TRUE(region.first().startsWith("Region 1  (area: ")) << region.first().toStdString();

  dialog = Follow("Objects");
  const QStringList vector = Lines(dialog->ObjectList());
  ASSERT_EQ(vector.size(), 4);
  EXPECT_EQ(vector[0], "Element 0");
  EXPECT_TRUE(vector[1].startsWith("   Image 1  (type: 'byte' channels: 1 size: (")) << vector[1].toStdString();
  EXPECT_EQ(vector[2], "Element 1");
  EXPECT_TRUE(vector[3].startsWith("   Region 1  (area: "));
  EXPECT_EQ(dialog->Controller().ContentVectorDim(), 1);
  ZenZobject object;
  ASSERT_TRUE(dialog->Controller().ResolveItem({1, 1}, 0, object));
  EXPECT_TRUE(object.IsRegion());
  EXPECT_FALSE(dialog->Controller().ResolveItem({2, 1}, 0, object));
  EXPECT_FALSE(dialog->Controller().ResolveItem({1, 2}, 0, object));

  dialog->ClearIfShowing(QStringLiteral("Region"));
  EXPECT_EQ(dialog->ObjectList()->count(), 4);
  dialog->ClearIfShowing(QStringLiteral("Objects"));
  EXPECT_EQ(dialog->ObjectList()->count(), 0);
  dialog->hide();
  dialog->SetVariableInst(Tile("Region")->GetVariableInst());
  EXPECT_EQ(dialog->windowTitle(), "Objects");
}

} // namespace

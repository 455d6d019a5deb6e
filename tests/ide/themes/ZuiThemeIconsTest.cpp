// Every icon name of the interface resolves in both sets, and the theme
// icon manager composes and caches the icons that are not single files.
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenLineBreakpoint.h"
#include "infra/settings/ZuiMemorySettings.h"
#include "qt_gtest_print.h"
#include "themes/ZuiTheme.h"
#include "themes/ZuiThemeManager.h"

#include <QFile>
#include <QImage>
#include <QMovie>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {
// The themed names the interface uses, without "_korvane".
const char *const ThemedNames =
    "3d_disp_center_mode 3d_disp_id 3d_disp_lines 3d_disp_normals 3d_disp_reset "
    "3d_disp_surface_mode 3d_plot_axes 3d_plot_grid 3d_plot_mode abort_proc acq_connect "
    "acq_disconnect acq_snap acq_start acq_status_busy acq_status_read_only acq_status_unknown "
    "acq_stop activate_proc_line adapt_image_size adapt_window_size apply_lines arrow_down "
    "arrow_left arrow_right arrow_up ass_calibration ass_image_acq ass_matching ass_measure "
    "ass_ocr auto-hide auto_select_param_off auto_select_param_on back bell bell_update "
    "bookmark breakpoint_activate_all breakpoint_deactivate_all breakpoint_deactivate "
    "breakpoint_inaccessible breakpoint_inactive breakpoint call_stack check_uncheck clean_up "
    "clear_all_bookmarks clear_all_breakpoints clear_bookmark clear_breakpoint clear "
    "clear_roi_all clear_roi_sel close-window close color12_circle color3_circle color6_circle "
    "copy cursor_arr_break cursor_arr_insert cursor_arr_pc cut deactivate_proc_line "
    "deco_expl_opened deco_imported deco_paused deco_pc_inside deco_pc deco_pc_other_thread "
    "delete determine_recog_rate display_model dock-float draw_fill draw_margin empty_16x16 "
    "empty_1x16 exit ext_procs_l2r ext_procs_r2l find folder forward free_color "
    "gen_arbitrary_reg gen_circle gen_circular_arc gen_ellipse gen_elliptical_arc gen_line "
    "gen_polygon gen_rect1 gen_rect2 generate_code global_var_def global_var_unresolved "
    "global_var_use hand help_locate help hide_ops hide_procs hide_uncalled histo "
    "histo_standard_size home icon_empty_array icon_empty_region icon_empty_vector "
    "icon_error_filled icon_exception_filled icon_info_filled icon_undef_obj icon_undef_vector "
    "icon_warning_filled insert_cursor insert_operator less_info light_debug_on light_off "
    "light_on line_profile lineal linear load_assistant_settings logarithmic magnify "
    "mark_array mark_vector max min minus more_info korvane_logo new ocr_close_tf "
    "ocr_font_import ocr_new_tf ocr_open_tf ocr_tf_add_symbol ocr_tfb ocr_variations "
    "one_column open_canvas open_clf2 open_event_log_wnd open_example "
    "open_graphics_wnd_in_canvas open_graphics_wnd open_image_dir open_image_files open_model "
    "open open_new_tab open_operator_wnd open_prog_line_view open_prog_listing_wnd open_prog "
    "open_start_dlg open_var_view_wnd optimize_recog_speed output_active_gray "
    "output_active_green output_deactive_gray output_deactive_red param_ctrl param_iconic "
    "param_in param_out param_ref params_locked params_unlocked paste pdf plus preferences "
    "print proc_deco_ext_pc0 proc_deco_lib_pc0 proc_deco_loc_pc0 proc_deco_main "
    "proc_deco_rem_pc0 proc_lib proc_lib_new proc_local prof_disp_deactivated_lines "
    "prof_disp_last_exe_v3 prof_disp_perc prof_disp_time prof_num_calls prof_profiler "
    "prof_reset prof_rt_stats prof_time_avg prof_time_exec prof_time_max prof_time_min "
    "prof_time_op prof_time_sum prog_bookmark prog_breakpoint prog_counter "
    "prog_counter_stepped_in prog_deco prog_edit_interface prog_listing_pin_off "
    "prog_listing_pin_on redo refresh_auto refresh reghisto region remove_edges repair_edges "
    "reset_horz reset_horz_vert reset_model reset reset_proc reset_vert roi_create roi_edit "
    "roi_edit_reg roi_mode_path roi_mode_region roi_mode_xld roi_op_add_roi roi_op_complement "
    "roi_op_complement_off roi_op_concat roi_op_connect_path roi_op_difference "
    "roi_op_intersection roi_op_union roi_op_xor roi_opacity run_2 run save_all save_model "
    "save select_arrow selected_thread send_feedback status_gray_value status_icon_execute0 "
    "status_icon_stopped status_icon_stopping status_pos step_2 step stepinto_2 stepinto "
    "stepout_2 stepout stop thread_callstack thread_resume thread_suspend threads two_columns "
    "unauto-hide uncheck_gray uncheck_red undo view_details view_thumbnails "
    "zoom_adjust_win_size zoom_in zoom_out zoom_reset";

bool HasVisiblePixels(const QImage &image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0)
        return true;
  return false;
}

class IconTest : public ::testing::Test {
protected:
  void SetUp() override {
    ZuiSettingsAccess::Install(std::make_unique<ZuiMemorySettings>());
    InitTheme("zarvik");
  }
  void TearDown() override { SetCurrentTheme("light"); }
};

TEST_F(IconTest, EveryThemedNameResolvesInBothSets) {
  const QStringList names = QString(ThemedNames).split(' ', Qt::SkipEmptyParts);
  ASSERT_EQ(names.size(), 273);
  for (const char *theme : {"light", "dark"}) {
    SetCurrentTheme(theme);
    for (const QString &name : names) {
      const QString file = QString(":/images/%1/%2_korvane.svg").arg(theme, name);
      EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
      QIcon icon = QIcon::fromTheme(name + "_korvane");
      EXPECT_FALSE(icon.isNull()) << theme << " " << name.toStdString();
      if (!name.startsWith("empty_"))
        EXPECT_TRUE(HasVisiblePixels(icon.pixmap(16, 16).toImage()))
            << theme << " " << name.toStdString();
    }
    QMovie movie(QString(":/images/%1/status_korvane.gif").arg(theme));
    EXPECT_TRUE(movie.isValid());
    EXPECT_GT(movie.frameCount(), 1);
  }
}

TEST_F(IconTest, NotThemedFilesExist) {
  for (const char *file :
       {"deco_local_access_korvane.svg", "deco_lock_open_korvane.svg", "deco_lock_closed_korvane.svg",
        "zephrel_icon_48_korvane.svg", "zephrel_icon_light_18_korvane.svg", "icon_info_korvane.svg",
        "icon_error_korvane.svg", "cursor_hand_korvane.svg", "cursor_magnify_korvane.svg",
        "cursor_zoom_in_korvane.svg", "cursor_zoom_out_korvane.svg", "pixel_grid_preview.png"})
    EXPECT_TRUE(QFile::exists(QString(":/images/not_themed/") + file)) << file;
  EXPECT_FALSE(ZuiThemeManager::GetApplicationIcon().isNull());
}

TEST_F(IconTest, ThemesDrawDifferentPixels) {
  SetCurrentTheme("light");
  QImage light = QIcon::fromTheme("copy_korvane").pixmap(16, 16).toImage();
  SetCurrentTheme("dark");
  QImage dark = QIcon::fromTheme("copy_korvane").pixmap(16, 16).toImage();
  EXPECT_NE(light, dark);
}

TEST_F(IconTest, MarkersAndTheirKeys) {
  EXPECT_FALSE(ZuiThemeManager::GetMarkerPixmap(18).isNull());
  EXPECT_EQ(ZuiThemeManager::GetMarkerPixmap(12).size(), QSize(64, 64));
  try {
    ZuiThemeManager::GetMarkerPixmap(19);
    FAIL() << "no exception";
  } catch (const std::out_of_range &error) {
    EXPECT_TRUE(QString(error.what()).endsWith("invalid key 19"));
  }
}

TEST_F(IconTest, InsertCursorFollowsTheListingBackground) {
  auto cursorColour = [] {
    ZuiThemeManager::RecolorInsertCursor();
    QImage image = ZuiThemeManager::GetMarkerPixmap(4).toImage();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qAlpha(image.pixel(x, y)) == 255)
          return QColor(image.pixel(x, y));
    return QColor();
  };
  SetCurrentTheme("light"); // listing background #FAFAFA
  EXPECT_EQ(cursorColour(), QColor(Qt::black));
  SetCurrentTheme("dark"); // listing background #1E1E1E
  EXPECT_EQ(cursorColour(), QColor(Qt::white));
}

TEST_F(IconTest, IndicesOutOfRangeSelectZero) {
  auto key = [](const QIcon &icon) { return icon.pixmap(16, 16).toImage(); };
  EXPECT_EQ(key(ZuiThemeManager::GetProcDecoIcon(1, 7, 0, 0, false)),
            key(ZuiThemeManager::GetProcDecoIcon(1, 0, 0, 0, false)));
  EXPECT_EQ(key(ZuiThemeManager::GetProcDecoIcon(1, 0, 0, 9, false)),
            key(ZuiThemeManager::GetProcDecoIcon(1, 0, 0, 0, false)));
  EXPECT_NE(key(ZuiThemeManager::GetProcDecoIcon(1, 2, 0, 0, false)),
            key(ZuiThemeManager::GetProcDecoIcon(1, 0, 0, 0, false)));
  EXPECT_EQ(key(ZuiThemeManager::GetProcLibIcon(5)), key(ZuiThemeManager::GetProcLibIcon(0)));
  EXPECT_EQ(ZuiThemeManager::GetMessageKindIcon(-38).name(),
            ZuiThemeManager::GetMessageKindIcon(-42).name());
  EXPECT_EQ(ZuiThemeManager::GetMessageKindIcon(-42).name(), "icon_exception_filled_korvane");
  EXPECT_EQ(ZuiThemeManager::GetMessageKindIcon(-40).name(), "icon_info_filled_korvane");
  EXPECT_EQ(ZuiThemeManager::GetMessageKindIcon(-35).name(), "icon_warning_filled_korvane");
}

TEST_F(IconTest, ProcedureDecorationRules) {
  auto image = [](const QIcon &icon) { return icon.pixmap(16, 16).toImage(); };
  ZuiProcIconFacts local;
  local.kind = 1;
  local.localOrMain = true;
  EXPECT_EQ(image(ZuiThemeManager::GetProcedureIcon(local, false, 1)),
            image(ZuiThemeManager::GetProcDecoIcon(1, 0, 0, 1, false)));
  local.activated = false;
  EXPECT_EQ(image(ZuiThemeManager::GetProcedureIcon(local, false, 1)),
            image(ZuiThemeManager::GetProcDecoIcon(1, 0, 0, 5, false)));

  ZuiProcIconFacts external;
  external.kind = 3;
  external.reachable = false;
  EXPECT_EQ(image(ZuiThemeManager::GetProcedureIcon(external, false, 2)),
            image(ZuiThemeManager::GetProcDecoIcon(3, 0, 0, 4, false)));

  ZuiProcIconFacts main;
  main.localOrMain = true;
  main.programProtected = true;
  EXPECT_EQ(image(ZuiThemeManager::GetProcedureIcon(main, true, 0)),
            image(ZuiThemeManager::GetProcDecoIcon(4, 0, 0, 0, false)));
  EXPECT_EQ(image(ZuiThemeManager::GetProcedureIcon(main, false, 0)),
            image(ZuiThemeManager::GetProcDecoIcon(0, 0, 0, 0, false)));
}

TEST_F(IconTest, ProcedureFactsComeFromTheProcedure) {
  ZenProgram program;
  const ZuiProcIconFacts main = ZuiThemeManager::ProcIconFacts(*program.GetMainProcedure());
  EXPECT_TRUE(main.reachable);
  EXPECT_FALSE(main.importOnly);
  // A procedure file that no search path reaches.
  ZenProcedure loose("/nowhere/loose.zphp", "", true);
  const ZuiProcIconFacts facts = ZuiThemeManager::ProcIconFacts(loose);
  EXPECT_FALSE(facts.reachable);
  EXPECT_FALSE(facts.importOnly);
  auto image = [](const QIcon &icon) { return icon.pixmap(16, 16).toImage(); };
  EXPECT_EQ(image(ZuiThemeManager::GetProcedureIcon(loose, false, 0)),
            image(ZuiThemeManager::GetProcDecoIcon(3, 0, 0, 4, false)));
}

TEST_F(IconTest, BreakpointPixmapFollowsTheBreakpoint) {
  ZenProgram program;
  ZenProcLine *line = ZenProcLine::CreateFromText("a := 1", program.GetMainProcedure(), 0, true);
  program.GetMainProcedure()->GetBody()->InsertLine(line, 0);
  line->SetBreakpoint(true);
  ZenLineBreakpoint *bp = line->GetBreakpoint();
  ASSERT_NE(nullptr, bp);
  auto image = [](const QPixmap &pixmap) { return pixmap.toImage(); };
  EXPECT_EQ(image(ZuiThemeManager::GetBreakpointPixmap(*bp)),
            image(ZuiThemeManager::GetBreakpointPixmap(true, true)));
  line->SetFlags(ZenProcLine::SyntaxError, true, false);
  EXPECT_EQ(image(ZuiThemeManager::GetBreakpointPixmap(*bp)),
            image(ZuiThemeManager::GetBreakpointPixmap(true, false)));
  bp->SetEnabled(false);
  EXPECT_EQ(image(ZuiThemeManager::GetBreakpointPixmap(*bp)),
            image(ZuiThemeManager::GetBreakpointPixmap(false, false)));
}

TEST_F(IconTest, CachesAreRebuiltAfterASwitch) {
  SetCurrentTheme("light");
  QImage light = ZuiThemeManager::GetProcDecoIcon(0, 0, 0, 0, false).pixmap(16, 16).toImage();
  QImage lightBreakpoint = ZuiThemeManager::GetBreakpointPixmap(true, true).toImage();
  SetCurrentTheme("dark");
  EXPECT_NE(ZuiThemeManager::GetProcDecoIcon(4, 0, 0, 0, false).pixmap(16, 16).toImage(),
            QImage());
  QImage darkMain = ZuiThemeManager::GetProcDecoIcon(3, 0, 0, 0, false).pixmap(16, 16).toImage();
  SetCurrentTheme("light");
  EXPECT_NE(ZuiThemeManager::GetProcDecoIcon(3, 0, 0, 0, false).pixmap(16, 16).toImage(), darkMain);
  EXPECT_EQ(ZuiThemeManager::GetBreakpointPixmap(true, true).toImage(), lightBreakpoint);
  EXPECT_NE(ZuiThemeManager::GetBreakpointPixmap(false, true).toImage(), lightBreakpoint);
}
} // namespace

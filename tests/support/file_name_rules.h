// The rules that name a conversion's files, as rows that the converter's
// naming test checks against its functions and the window's test against
// the window: whichever front end names the files, they come to one name.
#pragma once

namespace testing_util {

// A source picked alone: the destination proposed beside it and the name
// that then names the HUD file (NAME_hud.cfg) and ch_file. Only an extension
// is cut: a dot after the name's first character. As a destination, the
// same name with ".cfg" added where it has no extension, so the game can
// execute it, and what to type after \exec for it as a config.
struct SourceNameRow {
    const char* source;
    const char* proposed;
    const char* name;
    const char* withCfg;
    const char* execName;
};

inline constexpr SourceNameRow kSourceNames[] = {
    {"my.cfg", "my_cpma.cfg", "my", "my.cfg", "my"},
    {"autoexec.cfg", "autoexec_cpma.cfg", "autoexec", "autoexec.cfg", "autoexec"},
    {"osp.cfg", "osp_cpma.cfg", "osp", "osp.cfg", "osp"},
    {"OSP.CFG", "OSP_cpma.cfg", "OSP", "OSP.CFG", "OSP.CFG"},
    {"config.txt", "config_cpma.cfg", "config", "config.txt", "config.txt"},
    {"a.c", "a_cpma.cfg", "a", "a.c", "a.c"},
    {"my.old.cfg", "my.old_cpma.cfg", "my.old", "my.old.cfg", "my.old.cfg"},
    {"my.config.cfg", "my.config_cpma.cfg", "my.config", "my.config.cfg", "my.config.cfg"},
    {"noext", "noext_cpma.cfg", "noext", "noext.cfg", "noext"},
    {"myconfig", "myconfig_cpma.cfg", "myconfig", "myconfig.cfg", "myconfig"},
    {"ab", "ab_cpma.cfg", "ab", "ab.cfg", "ab"},
    {".hidden", ".hidden_cpma.cfg", ".hidden", ".hidden.cfg", ".hidden"},
    {"żółw.cfg", "żółw_cpma.cfg", "żółw", "żółw.cfg", "żółw"},
    {"żółw", "żółw_cpma.cfg", "żółw", "żółw.cfg", "żółw"},
};

// The folders a source of kSourceNames is tried in: the rules look at the
// file's own name, never at a dot in a folder's.
inline constexpr const char* kSourceFolders[] = {"", "/q3/baseq3/", "/q3.d/"};

// A destination picked for a source: the destination written (".cfg" added
// to a name without an extension) and the name of the HUD file and ch_file.
// The name proposed for the source, in any folder and with or without
// ".cfg", names the HUD file after the source, as no destination does; any
// other name names it after itself. An empty path is one not chosen.
struct DestinationNameRow {
    const char* source;
    const char* destination;
    const char* written;
    const char* name;
};

inline constexpr DestinationNameRow kDestinationNames[] = {
    {"/q3/osp/Jibo.cfg", "", "", "Jibo"},
    {"/q3/osp/Jibo.cfg", "/q3/osp/Jibo_cpma.cfg", "/q3/osp/Jibo_cpma.cfg", "Jibo"},
    {"Jibo.cfg", "Jibo_cpma.cfg", "Jibo_cpma.cfg", "Jibo"},
    {"/q3/osp/Jibo.cfg", "/q3/baseq3/Jibo_cpma.cfg", "/q3/baseq3/Jibo_cpma.cfg", "Jibo"},
    {"/q3/osp/Jibo.cfg", "/q3/osp/Jibo_cpma", "/q3/osp/Jibo_cpma.cfg", "Jibo"},
    {"/q3/osp/Jibo.txt", "/q3/osp/Jibo_cpma.cfg", "/q3/osp/Jibo_cpma.cfg", "Jibo"},
    {"/q3/osp/.hidden", "/q3/osp/.hidden_cpma.cfg", "/q3/osp/.hidden_cpma.cfg", ".hidden"},
    {"/q3/osp/Jibo.cfg", "/q3/osp/new.cfg", "/q3/osp/new.cfg", "new"},
    {"/q3/osp/Jibo.cfg", "/q3/osp/other_cpma.cfg", "/q3/osp/other_cpma.cfg", "other_cpma"},
    {"/q3/osp/Jibo.cfg", "/q3/osp/jibo_cpma.cfg", "/q3/osp/jibo_cpma.cfg", "jibo_cpma"},
    {"/q3/osp/Jibo.cfg", "/q3/osp/Jibo_cpma.txt", "/q3/osp/Jibo_cpma.txt", "Jibo_cpma"},
    {"", "/q3/osp/Jibo_cpma.cfg", "/q3/osp/Jibo_cpma.cfg", "Jibo_cpma"},
    {"my.cfg", "noext", "noext.cfg", "noext"},
    {"my.cfg", "ab", "ab.cfg", "ab"},
    {"my.cfg", "myconfig", "myconfig.cfg", "myconfig"},
    {"my.cfg", ".hidden", ".hidden.cfg", ".hidden"},
    {"my.cfg", "new.cfg", "new.cfg", "new"},
    {"my.cfg", "NEW.CFG", "NEW.CFG", "NEW"},
    {"my.cfg", "OSP.CFG", "OSP.CFG", "OSP"},
    {"my.cfg", "Bar.Cfg", "Bar.Cfg", "Bar"},
    {"my.cfg", "config.txt", "config.txt", "config"},
    {"my.cfg", "foo.txt", "foo.txt", "foo"},
    {"my.cfg", "v1.2", "v1.2", "v1"},
    {"my.cfg", "my_cpma.cfg", "my_cpma.cfg", "my"},
    {"my.cfg", "my_cpma", "my_cpma.cfg", "my"},
};

}  // namespace testing_util

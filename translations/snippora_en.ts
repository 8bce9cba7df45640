<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>EBackup</name>
    <message>
        <source>无法读取数据库 &quot;%1&quot;: %2</source>
        <extracomment>Cannot read the store &quot;%1&quot;: %2</extracomment>
        <translation>Could not read the store &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>无法创建备份文件夹 &quot;%1&quot;: %2</source>
        <extracomment>Cannot create the backup folder &quot;%1&quot;: %2</extracomment>
        <translation>Could not create the backup folder &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>无法写入备份 &quot;%1&quot;: %2</source>
        <extracomment>Cannot write the backup &quot;%1&quot;: %2</extracomment>
        <translation>Could not write the backup &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>写入 &quot;%1&quot; 的备份未通过完整性检查 (%2), 已删除.</source>
        <extracomment>The backup written to &quot;%1&quot; failed the integrity check (%2); it was removed.</extracomment>
        <translation>The backup written to &quot;%1&quot; failed the integrity check (%2) and was deleted.</translation>
    </message>
    <message>
        <source>数据库 &quot;%1&quot; 已损坏 (完整性检查: %2).</source>
        <extracomment>The store &quot;%1&quot; is damaged (integrity check: %2).</extracomment>
        <translation>The store &quot;%1&quot; is damaged (integrity check: %2).</translation>
    </message>
    <message>
        <source>备份已取消.</source>
        <extracomment>The backup was cancelled.</extracomment>
        <translation>The backup was cancelled.</translation>
    </message>
</context>
<context>
    <name>EFileError</name>
    <message>
        <source>无法写入 &quot;%1&quot;: %2</source>
        <extracomment>Cannot write &quot;%1&quot;: %2 (%2 is the reason, e.g. &quot;the disk is full&quot;)</extracomment>
        <translation>Could not write &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>磁盘已满</source>
        <extracomment>The disk is full</extracomment>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>文件超出系统允许的大小</source>
        <extracomment>The file is larger than the system allows</extracomment>
        <translation>the file is larger than the system allows</translation>
    </message>
    <message>
        <source>没有写入权限</source>
        <extracomment>No permission to write there</extracomment>
        <translation>no permission to write there</translation>
    </message>
    <message>
        <source>文件夹是只读的</source>
        <extracomment>The folder is on a read-only file system</extracomment>
        <translation>the folder is read-only</translation>
    </message>
    <message>
        <source>文件夹不存在</source>
        <extracomment>The folder does not exist</extracomment>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>文件名太长</source>
        <extracomment>The file name is too long</extracomment>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>文件系统不接受该文件名</source>
        <extracomment>The file system does not accept this file name</extracomment>
        <translation>the file system does not accept this file name</translation>
    </message>
    <message>
        <source>同名文件已存在</source>
        <extracomment>A file of this name exists already</extracomment>
        <translation>a file of this name exists already</translation>
    </message>
    <message>
        <source>已有同名文件夹</source>
        <extracomment>A folder of this name exists</extracomment>
        <translation>a folder of this name exists already</translation>
    </message>
</context>
<context>
    <name>SettingsSteps</name>
    <message>
        <source>设置文件 %1 中的以下设置无效, 已使用默认值:</source>
        <extracomment>These entries of the settings file %1 are not valid; their settings keep their default values:</extracomment>
        <translation>These entries of the settings file %1 are not valid; their defaults are used instead:</translation>
    </message>
    <message>
        <source>... 另有 %1 项.</source>
        <extracomment>... and %1 more.</extracomment>
        <translation>... and %1 more.</translation>
    </message>
</context>
<context>
    <name>TAddTextForm</name>
    <message>
        <source>添加代码</source>
        <translation>Add Code</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>文件: </source>
        <translation>File: </translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>名称: </source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Delphi版本: </source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>Delphi版本</source>
        <translation>Delphi version</translation>
    </message>
    <message>
        <source>组: </source>
        <translation>Group: </translation>
    </message>
    <message>
        <source>组</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>编码</source>
        <extracomment>Label of the list of encodings a file can be read in</extracomment>
        <translation>Encoding</translation>
    </message>
    <message>
        <source>编码状态</source>
        <extracomment>Accessible name of the line that says how the file is read (encoding found, bytes that do not decode)</extracomment>
        <translation>Encoding status</translation>
    </message>
    <message>
        <source>预览</source>
        <extracomment>Label of the text preview of the file</extracomment>
        <translation>Preview</translation>
    </message>
    <message>
        <source>预览文件</source>
        <extracomment>Accessible name of the list that picks which of several files the preview shows</extracomment>
        <translation>File to preview</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1/%2: %3</source>
        <extracomment>An entry of the list of files to add: its number, how many, its name</extracomment>
        <translation>%1/%2: %3</translation>
    </message>
    <message>
        <source>按文件名</source>
        <extracomment>Shown in the name field when several files are added: each is named after its file</extracomment>
        <translation>Named after each file</translation>
    </message>
    <message>
        <source>无法读取文件: %1</source>
        <extracomment>The file could not be read (%1: the system&apos;s reason)</extracomment>
        <translation>Could not read the file: %1</translation>
    </message>
    <message>
        <source>文件过大 (上限 64 MB)</source>
        <extracomment>The file is larger than what the program reads</extracomment>
        <translation>File too large (the limit is 64 MB)</translation>
    </message>
    <message>
        <source>读取时文件被修改</source>
        <extracomment>The file kept changing while it was read</extracomment>
        <translation>The file changed while it was being read</translation>
    </message>
    <message>
        <source>%1 个字节无法按 %2 解码, 第一处在第 %3 行</source>
        <extracomment>Bytes that do not decode: %1 how many, %2 the encoding, %3 the line of the first</extracomment>
        <translation>%1 bytes do not decode as %2; the first is on line %3</translation>
    </message>
    <message>
        <source>已手动选择编码</source>
        <extracomment>The user chose the encoding</extracomment>
        <translation>Encoding chosen by hand</translation>
    </message>
    <message>
        <source>自动检测的编码不确定, 请检查预览</source>
        <extracomment>The encoding was detected but is a guess</extracomment>
        <translation>The detected encoding is a guess; please check the preview</translation>
    </message>
    <message>
        <source>自动检测的编码</source>
        <extracomment>The encoding was detected</extracomment>
        <translation>Detected encoding</translation>
    </message>
    <message>
        <source>文件 &quot;%1&quot; 中有 %2 个字节无法按 %3 解码 (第一处在第 %4 行), 它们将存为替换字符.
仍要添加吗? 选择 &quot;否&quot; 可以换一种编码.</source>
        <translation>%2 bytes of the file &quot;%1&quot; do not decode as %3 (the first is on line %4); they will be stored as replacement characters.
Add it anyway? Choose &quot;No&quot; to pick another encoding.</translation>
    </message>
    <message>
        <source>请输入一个代码名称.</source>
        <translation>Please enter a code name.</translation>
    </message>
    <message>
        <source>请选择一个组.</source>
        <translation>Please choose a group.</translation>
    </message>
    <message>
        <source>二进制文件 (第 %1 行有 NUL 字节)</source>
        <extracomment>The file looks binary (%1: the line of its first NUL byte)</extracomment>
        <translation>Binary file (a NUL byte on line %1)</translation>
    </message>
    <message>
        <source>文件 &quot;%1&quot; 看起来是二进制文件 (第 %2 行有 NUL 字节).
仍要作为文本添加吗?</source>
        <translation>The file &quot;%1&quot; looks binary (a NUL byte on line %2).
Add it as text anyway?</translation>
    </message>
</context>
<context>
    <name>TAskBox</name>
    <message>
        <source>确定</source>
        <extracomment>OK (the button of a message)</extracomment>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TCodeExporter</name>
    <message>
        <source>代码已不在数据库中</source>
        <extracomment>The code is no longer in the store</extracomment>
        <translation>the code is no longer in the store</translation>
    </message>
    <message>
        <source>未知编码 &quot;%1&quot;</source>
        <extracomment>Unknown encoding &quot;%1&quot;</extracomment>
        <translation>unknown encoding &quot;%1&quot;</translation>
    </message>
    <message>
        <source>未写入: %1 编码无法表示字符 %2</source>
        <extracomment>Not written: &quot;%1&quot; cannot hold the characters %2</extracomment>
        <translation>not written: the encoding %1 cannot hold the characters %2</translation>
    </message>
    <message>
        <source>文本与其校验和不符 (数据库已损坏)</source>
        <extracomment>The code&apos;s text no longer matches its checksum: the store is damaged</extracomment>
        <translation>text does not match its checksum (the store is damaged)</translation>
    </message>
</context>
<context>
    <name>TCommandLine</name>
    <message>
        <source>Delphi (Object Pascal) 源代码笔记本.</source>
        <extracomment>A notebook for Delphi (Object Pascal) source code.</extracomment>
        <translation>A notebook for Delphi (Object Pascal) source code.</translation>
    </message>
    <message>
        <source>显示本帮助并退出.</source>
        <translation>Show this help and exit.</translation>
    </message>
    <message>
        <source>显示版本并退出.</source>
        <translation>Show the version and exit.</translation>
    </message>
    <message>
        <source>把 Config.ini 和默认数据库 CodeData.db3 放在文件夹 DIR 中 (不存在时创建), 而不是程序所在的文件夹.</source>
        <extracomment>Keep Config.ini and the default store CodeData.db3 in DIR (made when missing) instead of beside the program.</extracomment>
        <translation>Keep Config.ini and the default store CodeData.db3 in the folder DIR (created when missing) instead of the program&apos;s folder.</translation>
    </message>
    <message>
        <source>窗口使用的语言 LANG: zh (中文) 或 en (英文). 不给出时, 使用 &quot;选项 &gt; 语言&quot; 中的选择, 否则使用桌面的语言.</source>
        <extracomment>Show the windows in LANG: zh (Chinese) or en (English). Without it, the choice made in Options &gt; Language applies, else the desktop&apos;s language.</extracomment>
        <translation>Show the windows in LANG: zh (Chinese) or en (English). Without it, the choice made in &quot;Options &gt; Language&quot; applies, else the desktop&apos;s language.</translation>
    </message>
    <message>
        <source>要打开的数据库文件 (与 &quot;文件 &gt; 打开数据库&quot; 相同).</source>
        <extracomment>The store file to open (as File &gt; Open Store does).</extracomment>
        <translation>The store file to open (as &quot;File &gt; Open Store&quot; does).</translation>
    </message>
    <message>
        <source>未知的参数: %1</source>
        <extracomment>Unknown argument: %1</extracomment>
        <translation>Unknown argument: %1</translation>
    </message>
    <message>
        <source>未知的语言 &quot;%1&quot;: 请使用 zh 或 en.</source>
        <extracomment>Unknown language &quot;%1&quot;: use zh or en.</extracomment>
        <translation>Unknown language &quot;%1&quot;: use zh or en.</translation>
    </message>
</context>
<context>
    <name>TDamagedCodes</name>
    <message>
        <source>... 另有 %1 个</source>
        <extracomment>Last line of a list of codes cut short: &quot;... and %n more&quot;</extracomment>
        <translation>... and %1 more</translation>
    </message>
</context>
<context>
    <name>TFolderImport</name>
    <message>
        <source>%1 个字节无法按 %2 解码, 第一处在第 %3 行</source>
        <extracomment>Why a file did not decode: %1 bytes, %2 the encoding, %3 the line of the first</extracomment>
        <translation>%1 bytes do not decode as %2; the first is on line %3</translation>
    </message>
    <message>
        <source>%1, 上限 %2</source>
        <extracomment>Size of a file too large to import (%1) and the limit (%2)</extracomment>
        <translation>binary file (a NUL byte on line %1)</translation>
    </message>
</context>
<context>
    <name>TImportFolderForm</name>
    <message>
        <source>导入文件夹</source>
        <extracomment>Title of the folder import dialog</extracomment>
        <translation>Import Folder</translation>
    </message>
    <message>
        <source>文件夹</source>
        <extracomment>Label of the folder field</extracomment>
        <translation>Folder</translation>
    </message>
    <message>
        <source>扩展名</source>
        <extracomment>Label of the field of file extensions to import</extracomment>
        <translation>Extensions</translation>
    </message>
    <message>
        <source>导入到一个组:</source>
        <extracomment>Import every file into one group (chosen or typed)</extracomment>
        <translation>Into one group:</translation>
    </message>
    <message>
        <source>导入到一个组</source>
        <translation>Into one group</translation>
    </message>
    <message>
        <source>目标组</source>
        <extracomment>Accessible name of the group list of the folder import</extracomment>
        <translation>Target group</translation>
    </message>
    <message>
        <source>每个文件夹一个组 (组名为相对路径)</source>
        <extracomment>Import each folder into a group of its own, named after its path</extracomment>
        <translation>One group per folder (named after its relative path)</translation>
    </message>
    <message>
        <source>每个文件夹一个组</source>
        <translation>One group per folder</translation>
    </message>
    <message>
        <source>Delphi版本: </source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>Delphi版本</source>
        <translation>Delphi version</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>选择要导入的文件夹</source>
        <extracomment>Title of the folder chooser of the folder import</extracomment>
        <translation>Choose the Folder to Import</translation>
    </message>
    <message>
        <source>请选择一个文件夹.</source>
        <extracomment>The folder import needs a folder</extracomment>
        <translation>Please choose a folder.</translation>
    </message>
    <message>
        <source>文件夹不存在: %1</source>
        <extracomment>The folder typed does not exist (%1: the folder)</extracomment>
        <translation>The folder does not exist: %1</translation>
    </message>
    <message>
        <source>请输入至少一个扩展名.</source>
        <extracomment>The folder import needs at least one file extension</extracomment>
        <translation>Please enter at least one extension.</translation>
    </message>
    <message>
        <source>请选择或输入一个组.</source>
        <extracomment>The folder import into one group needs a group</extracomment>
        <translation>Please choose or type a group.</translation>
    </message>
</context>
<context>
    <name>TImportProgressForm</name>
    <message>
        <source>正在导入文件夹</source>
        <extracomment>Title of the window that shows a folder import&apos;s progress</extracomment>
        <translation>Importing Folder</translation>
    </message>
    <message>
        <source>导入的文件夹</source>
        <extracomment>Accessible name of the label with the folder being imported</extracomment>
        <translation>Folder being imported</translation>
    </message>
    <message>
        <source>进度</source>
        <extracomment>Accessible name of the label with the count of files done</extracomment>
        <translation>Progress</translation>
    </message>
    <message>
        <source>当前文件</source>
        <extracomment>Accessible name of the label with the file being read</extracomment>
        <translation>Current file</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>正在查找文件...</source>
        <extracomment>Before the folder has been read</extracomment>
        <translation>Looking for files...</translation>
    </message>
    <message>
        <source>已处理 %1 / %2 个文件</source>
        <extracomment>Files done (%1) of files found (%2)</extracomment>
        <translation>%1 of %2 files done</translation>
    </message>
    <message>
        <source>正在取消, 等待当前批次写完...</source>
        <extracomment>The import was asked to stop and finishes the batch it is writing</extracomment>
        <translation>Cancelling; waiting for the current batch to be written...</translation>
    </message>
</context>
<context>
    <name>TImportSummary</name>
    <message>
        <source>无法读取 (%1)</source>
        <extracomment>A file was skipped: it could not be read (%1: the system&apos;s reason)</extracomment>
        <translation>could not be read (%1)</translation>
    </message>
    <message>
        <source>无法解码 (%1)</source>
        <extracomment>A file was skipped: some bytes do not decode (%1: how many bytes, in which encoding, first line)</extracomment>
        <translation>does not decode (%1)</translation>
    </message>
    <message>
        <source>空文件</source>
        <extracomment>A file was skipped: it holds no text</extracomment>
        <translation>empty file</translation>
    </message>
    <message>
        <source>读取时文件被修改</source>
        <extracomment>A file was skipped: it changed while it was being read</extracomment>
        <translation>the file changed while it was being read</translation>
    </message>
    <message>
        <source>无法读取文件夹 (%1)</source>
        <extracomment>A folder was skipped: it could not be listed (%1: the system&apos;s reason)</extracomment>
        <translation>the folder could not be read (%1)</translation>
    </message>
    <message>
        <source>链接指向上级文件夹, 已跳过</source>
        <extracomment>A folder was skipped: a link leads back to a folder above it</extracomment>
        <translation>skipped: a link leads back to a folder above it</translation>
    </message>
    <message>
        <source>文件夹已通过另一路径导入, 已跳过</source>
        <extracomment>A folder was skipped: a link leads to a folder that was imported already</extracomment>
        <translation>skipped: the folder was imported by another path already</translation>
    </message>
    <message>
        <source>不是文件夹</source>
        <extracomment>The chosen path is not a folder</extracomment>
        <translation>not a folder</translation>
    </message>
    <message>
        <source>导入期间该组已被删除</source>
        <extracomment>A file was skipped: its group was deleted while the import ran</extracomment>
        <translation>the group was deleted during the import</translation>
    </message>
    <message>
        <source>已导入: %1 个文件 (共找到 %2 个)</source>
        <extracomment>Summary of a folder import: how many files were imported (%1) of how many found (%2)</extracomment>
        <translation>Imported: %1 files (of %2 found)</translation>
    </message>
    <message>
        <source>新建组: %1 个</source>
        <extracomment>Summary: new groups made by the import</extracomment>
        <translation>New groups: %1</translation>
    </message>
    <message>
        <source>已跳过 (同名同文本已存在): %1 个文件</source>
        <extracomment>Summary: files skipped because the group already has a code with the same name and text</extracomment>
        <translation>Skipped (same name and text exist already): %1 files</translation>
    </message>
    <message>
        <source>已跳过 (其他原因, 见下): %1 个</source>
        <extracomment>Summary: files and folders skipped for another reason (listed below)</extracomment>
        <translation>Skipped (other reasons, see below): %1</translation>
    </message>
    <message>
        <source>已取消: 还有 %1 个文件未导入</source>
        <extracomment>Summary: the import was cancelled; %1 files were not imported</extracomment>
        <translation>Cancelled: %1 files were not imported</translation>
    </message>
    <message>
        <source>导入失败: %1 (还有 %2 个文件未导入)</source>
        <extracomment>Summary: the import stopped on a failure of the store (%1: the message); %2 files were not imported</extracomment>
        <translation>Import failed: %1 (%2 files were not imported)</translation>
    </message>
    <message>
        <source>导入文件夹: %1</source>
        <extracomment>Summary: the folder that was imported</extracomment>
        <translation>Imported folder: %1</translation>
    </message>
    <message>
        <source>跳过的文件和文件夹:</source>
        <extracomment>Summary: heading of the list of skipped files and folders</extracomment>
        <translation>Skipped files and folders:</translation>
    </message>
    <message>
        <source>按推测的编码读取的文件 (请检查):</source>
        <extracomment>Summary: heading of the list of files whose encoding was a guess</extracomment>
        <translation>Files read in a guessed encoding (please check):</translation>
    </message>
    <message>
        <source>文件过大 (%1)</source>
        <extracomment>A file was skipped: larger than the limit (%1: its size and the limit)</extracomment>
        <translation>%1; the limit is %2</translation>
    </message>
    <message>
        <source>二进制文件 (第 %1 行有 NUL 字节)</source>
        <extracomment>A file was skipped: it looks binary (%1: the line of its first NUL byte)</extracomment>
        <translation>file too large (%1)</translation>
    </message>
</context>
<context>
    <name>TImportSummaryForm</name>
    <message>
        <source>导入结果</source>
        <extracomment>Title of the window with the summary of a folder import</extracomment>
        <translation>Import Results</translation>
    </message>
    <message>
        <source>导入结果列表</source>
        <extracomment>Accessible name of the list of skipped files of a folder import</extracomment>
        <translation>Import results list</translation>
    </message>
    <message>
        <source>复制到剪贴板</source>
        <extracomment>Copies the whole summary to the clipboard</extracomment>
        <translation>Copy to Clipboard</translation>
    </message>
    <message>
        <source>关闭</source>
        <extracomment>Closes the summary</extracomment>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>正在复制数据库...</source>
        <extracomment>Copying the store...</extracomment>
        <translation>Copying the store...</translation>
    </message>
    <message>
        <source>正在检查副本...</source>
        <extracomment>Checking the copy... (after the store was copied)</extracomment>
        <translation>Checking the copy...</translation>
    </message>
    <message>
        <source>数据库 &quot;%1&quot; 已损坏: 完整性检查发现了问题. 未做任何更改.</source>
        <extracomment>The store &quot;%1&quot; is damaged: the integrity check found problems. Nothing was changed.</extracomment>
        <translation>The store &quot;%1&quot; is damaged: the integrity check found problems. Nothing was changed.</translation>
    </message>
    <message>
        <source>没有它的安全副本. 请先复制该文件再做更改; 如有自己的备份, 请打开它.</source>
        <extracomment>There is no safety copy of it. Copy the file before you change anything, and open a backup of your own if you have one.</extracomment>
        <translation>There is no safety copy of it. Copy the file before you change anything, and open a backup of your own if you have one.</translation>
    </message>
    <message>
        <source>请用 文件 &gt; 打开数据库 打开它最新的安全副本: &quot;%1&quot;</source>
        <extracomment>Open its newest safety copy with File &gt; Open Store: &quot;%1&quot;</extracomment>
        <translation>Open its newest safety copy with File &gt; Open Store: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>数据库已损坏</source>
        <extracomment>Store damaged</extracomment>
        <translation>Store Damaged</translation>
    </message>
    <message>
        <source>安全副本</source>
        <extracomment>Safety copy (title of the progress dialog)</extracomment>
        <translation>Safety Copy</translation>
    </message>
    <message>
        <source>未能写入数据库的安全副本, 操作未执行:</source>
        <extracomment>No safety copy of the store could be made, so the operation was not done:</extracomment>
        <translation>No safety copy of the store could be written, so nothing was done:</translation>
    </message>
    <message>
        <source>安全副本失败</source>
        <extracomment>Safety copy failed</extracomment>
        <translation>Safety Copy Failed</translation>
    </message>
    <message>
        <source>( DB3 File )|*.db3</source>
        <extracomment>The file type of stores in the file dialog</extracomment>
        <translation>Snippora stores (*.db3)|*.db3</translation>
    </message>
    <message>
        <source>备份数据库</source>
        <extracomment>Back up the store (title of the progress dialog)</extracomment>
        <translation>Back Up Store</translation>
    </message>
    <message>
        <source>备份失败</source>
        <extracomment>Backup failed</extracomment>
        <translation>Backup Failed</translation>
    </message>
    <message>
        <source>数据库已备份到 &quot;%1&quot;. 备份可像其他数据库一样打开 (文件 &gt; 打开数据库).</source>
        <extracomment>The store was backed up to &quot;%1&quot;. The backup opens like any store (File &gt; Open Store).</extracomment>
        <translation>The store was backed up to &quot;%1&quot;. The backup opens like any store (File &gt; Open Store).</translation>
    </message>
    <message>
        <source>编码:</source>
        <extracomment>Encoding:</extracomment>
        <translation>Encoding:</translation>
    </message>
    <message>
        <source>换行符:</source>
        <extracomment>Line break:</extracomment>
        <translation>Line breaks:</translation>
    </message>
    <message>
        <source>以换行符结束</source>
        <extracomment>End with a line break</extracomment>
        <translation>End with a line break</translation>
    </message>
    <message>
        <source>写入 BOM (仅 Unicode 编码)</source>
        <extracomment>Byte-order mark (Unicode encodings only)</extracomment>
        <translation>Write a byte-order mark (Unicode encodings only)</translation>
    </message>
    <message>
        <source>未选择一个代码项目.</source>
        <translation>No code is selected.</translation>
    </message>
    <message>
        <source>无可保存代码.</source>
        <translation>There is no code to save.</translation>
    </message>
    <message>
        <source>代码 &quot;%1&quot; 已被删除, 没有导出.</source>
        <extracomment>The code &quot;%1&quot; was deleted meanwhile; nothing was exported.</extracomment>
        <translation>The code &quot;%1&quot; was deleted; nothing was exported.</translation>
    </message>
    <message>
        <source>保存代码文件</source>
        <extracomment>Unknown encoding &quot;%1&quot;.
----------
Save code file</extracomment>
        <translation>Save Code to File</translation>
    </message>
    <message>
        <source>未知编码 &quot;%1&quot;.</source>
        <translation>Unknown encoding &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>编码 %1 无法表示代码中的这些字符:
%2

改用 UTF-8 (带 BOM) 保存吗?</source>
        <extracomment>The encoding %1 cannot hold these characters of the code:
%2

Save it as UTF-8 (with a byte-order mark) instead?</extracomment>
        <translation>The encoding %1 cannot hold these characters of the code:
%2

Save it as UTF-8 (with a byte-order mark) instead?</translation>
    </message>
    <message>
        <source>以 UTF-8 保存</source>
        <extracomment>Save as UTF-8</extracomment>
        <translation>Save as UTF-8</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>导出组</source>
        <extracomment>Select a group first.</extracomment>
        <translation>Export Group</translation>
    </message>
    <message>
        <source>请先选择一个代码组.</source>
        <translation>Please select a group first.</translation>
    </message>
    <message>
        <source>导出组 &quot;%1&quot;</source>
        <extracomment>Export group &quot;%1&quot;</extracomment>
        <translation>Export Group &quot;%1&quot;</translation>
    </message>
    <message>
        <source>导出全部</source>
        <extracomment>Export all groups</extracomment>
        <translation>Export All</translation>
    </message>
    <message>
        <source>选择导出到的文件夹</source>
        <extracomment>Choose the folder to export to</extracomment>
        <translation>Choose the Folder to Export To</translation>
    </message>
    <message>
        <source>正在导出 %1...</source>
        <extracomment>Exporting %1...</extracomment>
        <translation>Exporting %1...</translation>
    </message>
    <message>
        <source>该文件已存在:
%1
替换它吗?</source>
        <extracomment>This file exists already:
%1
Replace it?</extracomment>
        <translation>This file exists already:
%1
Replace it?</translation>
    </message>
    <message>
        <source>替换</source>
        <extracomment>Replace / Replace all / Keep / Keep all / Cancel</extracomment>
        <translation>Replace</translation>
    </message>
    <message>
        <source>全部替换</source>
        <translation>Replace All</translation>
    </message>
    <message>
        <source>保留</source>
        <translation>Keep</translation>
    </message>
    <message>
        <source>全部保留</source>
        <translation>Keep All</translation>
    </message>
    <message>
        <source>代码 &quot;%1/%2&quot; 含有 %3 编码无法表示的字符: %4
以 UTF-8 (带 BOM) 写入吗?</source>
        <extracomment>The code &quot;%1/%2&quot; has characters the encoding %3 cannot hold: %4
Write it as UTF-8 (with a byte-order mark)?</extracomment>
        <translation>The code &quot;%1/%2&quot; has characters the encoding %3 cannot hold: %4
Write it as UTF-8 (with a byte-order mark)?</translation>
    </message>
    <message>
        <source>以 UTF-8 写入</source>
        <extracomment>Write as UTF-8 / All as UTF-8 / Skip / Cancel</extracomment>
        <translation>Write as UTF-8</translation>
    </message>
    <message>
        <source>全部以 UTF-8 写入</source>
        <translation>All as UTF-8</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>无法读取数据库 &quot;%1&quot;: %2</source>
        <extracomment>The store &quot;%1&quot; could not be read: %2</extracomment>
        <translation>Could not read the store &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>已将 %1 个代码 (共 %2 个) 写入 &quot;%3&quot;.</source>
        <extracomment>%1 of %2 codes were written to &quot;%3&quot;.</extracomment>
        <translation>%1 of %2 codes were written to &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>其中 %1 个替换了已有文件.</source>
        <extracomment>%1 of them replaced existing files.</extracomment>
        <translation>%1 of them replaced existing files.</translation>
    </message>
    <message>
        <source>保留了 %1 个已有文件 (相应代码未写入).</source>
        <extracomment>%1 existing files were kept (those codes were not written).</extracomment>
        <translation>%1 existing files were kept (their codes were not written).</translation>
    </message>
    <message>
        <source>%1 个代码以 UTF-8 写入: 其编码无法表示其中的某些字符.</source>
        <extracomment>%1 codes were written as UTF-8: their encoding cannot hold some of their characters.</extracomment>
        <translation>%1 codes were written as UTF-8: their encoding cannot hold some of their characters.</translation>
    </message>
    <message>
        <source>%1 个代码未能写入 (见详细信息).</source>
        <extracomment>%1 codes could not be written (see the details).</extracomment>
        <translation>%1 codes could not be written (see the details).</translation>
    </message>
    <message>
        <source>导出已取消; 已写入的文件都是完整的.</source>
        <extracomment>The export was cancelled; the files written so far are complete.</extracomment>
        <translation>The export was cancelled; the files written so far are complete.</translation>
    </message>
    <message>
        <source>导出已中止: %1</source>
        <extracomment>The export stopped: %1</extracomment>
        <translation>The export stopped: %1</translation>
    </message>
    <message>
        <source>以 UTF-8 写入:</source>
        <extracomment>Written as UTF-8:</extracomment>
        <translation>Written as UTF-8:</translation>
    </message>
    <message>
        <source>组: %1</source>
        <extracomment>Tooltip of a code: its group</extracomment>
        <translation>Group: %1</translation>
    </message>
    <message>
        <source>来源: %1</source>
        <extracomment>Tooltip of a code: the file it was added from</extracomment>
        <translation>Source: %1</translation>
    </message>
    <message>
        <source>来源: 未知</source>
        <translation>Source: unknown</translation>
    </message>
    <message>
        <source>大小: %1 字节</source>
        <extracomment>Tooltip of a code: the size of its text in bytes</extracomment>
        <translation>Size: %1 bytes</translation>
    </message>
    <message>
        <source>全局搜索</source>
        <extracomment>Find in All Codes</extracomment>
        <translation>Find in All Codes</translation>
    </message>
    <message>
        <source>快速打开</source>
        <extracomment>Quick Open</extracomment>
        <translation>Quick Open</translation>
    </message>
    <message>
        <source>下一个结果</source>
        <extracomment>Next Result</extracomment>
        <translation>Next Result</translation>
    </message>
    <message>
        <source>上一个结果</source>
        <extracomment>Previous Result</extracomment>
        <translation>Previous Result</translation>
    </message>
    <message>
        <source>全局搜索.</source>
        <extracomment>Find in all codes. (the toolbar button&apos;s hint, in the style of the other hints)</extracomment>
        <translation>Find in all codes</translation>
    </message>
    <message>
        <source>无法打开数据库 %1:</source>
        <extracomment>Cannot open the store %1:
----------
Cannot open the store %1: / The file does not exist.</extracomment>
        <translation>Could not open the store %1:</translation>
    </message>
    <message>
        <source>该文件不是数据库, 或者是用另一个密钥加密的.</source>
        <extracomment>The file is not a store, or it was made under another key.</extracomment>
        <translation>The file is not a store, or it was encrypted with another key.</translation>
    </message>
    <message>
        <source>该文件不存在.</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>没有打开的数据库. 请用 &quot;文件 &gt; 打开数据库&quot; 打开一个数据库, 或用 &quot;文件 &gt; 新建数据库&quot; 新建一个.</source>
        <extracomment>No store is open. Open one with &quot;File &gt; Open Store&quot;, or make one with &quot;File &gt; New Store&quot;.</extracomment>
        <translation>No store is open. Open one with &quot;File &gt; Open Store&quot;, or create one with &quot;File &gt; New Store&quot;.</translation>
    </message>
    <message>
        <source>无法保存: 数据库 %1 只能读取 (没有写入该文件或其所在文件夹的权限, 或者它在只读的磁盘上).</source>
        <extracomment>Cannot save: the store %1 can only be read (no permission to write the file or its folder, or it is on a read-only disk).</extracomment>
        <translation>Cannot save: the store %1 is read-only (no permission to write the file or its folder, or it is on a read-only disk).</translation>
    </message>
    <message>
        <source>数据库 %1 只能读取: 可以查看其中的代码, 但不能保存修改.</source>
        <extracomment>The store %1 can only be read: its codes can be viewed, but changes cannot be saved.</extracomment>
        <translation>The store %1 is read-only: its codes can be viewed, but changes cannot be saved.</translation>
    </message>
    <message>
        <source>文件 %1 已经是一个数据库: 已将它打开, 其中的代码保持不变.</source>
        <extracomment>The file %1 is a store already: it was opened, and its codes were left as they are.</extracomment>
        <translation>The file %1 is a store already: it was opened, and its codes were left as they are.</translation>
    </message>
    <message>
        <source>输入一个组名称: </source>
        <translation>Enter a group name: </translation>
    </message>
    <message>
        <source>请输入...</source>
        <translation>Enter...</translation>
    </message>
    <message>
        <source>为选中一个代码项目.</source>
        <translation>No code is selected.</translation>
    </message>
    <message>
        <source>是否真的删除该组?</source>
        <translation>Really delete this group?</translation>
    </message>
    <message>
        <source>输入一个新代码名: </source>
        <translation>Enter a new code name: </translation>
    </message>
    <message>
        <source>更改版本失败.</source>
        <translation>The version could not be changed.</translation>
    </message>
    <message>
        <source>保存</source>
        <extracomment>Save / Don&apos;t Save / Cancel</extracomment>
        <translation>Save</translation>
    </message>
    <message>
        <source>不保存</source>
        <translation>Don&apos;t Save</translation>
    </message>
    <message>
        <source>代码 &quot;%1&quot;</source>
        <extracomment>Code &quot;%1&quot; (title of the question)
----------
The code could not be saved to &quot;%1&quot;: %2</extracomment>
        <translation>Code &quot;%1&quot;</translation>
    </message>
    <message>
        <source>保存对代码的修改?</source>
        <extracomment>Save the changes to the code?</extracomment>
        <translation>Save the changes to the code?</translation>
    </message>
    <message>
        <source>代码未能保存到 &quot;%1&quot;: %2</source>
        <translation>The code could not be saved to &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>组</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>代码名</source>
        <translation>Code name</translation>
    </message>
    <message>
        <source>Delphi版本</source>
        <translation>Delphi version</translation>
    </message>
    <message>
        <source>新建代码组.</source>
        <translation>New group</translation>
    </message>
    <message>
        <source>刷新代码组.</source>
        <translation>Reload groups</translation>
    </message>
    <message>
        <source>添加代码.</source>
        <translation>Add code</translation>
    </message>
    <message>
        <source>保存代码.</source>
        <translation>Save code</translation>
    </message>
    <message>
        <source>整理清除数据库.</source>
        <translation>Compact store</translation>
    </message>
    <message>
        <source>查找.</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>替换.</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新建数据库</source>
        <translation>New Store...</translation>
    </message>
    <message>
        <source>打开数据库</source>
        <translation>Open Store...</translation>
    </message>
    <message>
        <source>新建代码组</source>
        <translation>New Group...</translation>
    </message>
    <message>
        <source>添加代码</source>
        <translation>Add Code...</translation>
    </message>
    <message>
        <source>导入文件夹...</source>
        <extracomment>File menu: import every source file of a folder tree</extracomment>
        <translation>Import Folder...</translation>
    </message>
    <message>
        <source>导出全部...</source>
        <extracomment>Export All...</extracomment>
        <translation>Export All...</translation>
    </message>
    <message>
        <source>备份数据库...</source>
        <extracomment>Back Up Store...</extracomment>
        <translation>Back Up Store...</translation>
    </message>
    <message>
        <source>退出</source>
        <extracomment>Quit</extracomment>
        <translation>Quit</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>剪切</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>Find...</translation>
    </message>
    <message>
        <source>选项</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>代码显示样式</source>
        <translation>Code Style...</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About Snippora</translation>
    </message>
    <message>
        <source>删除代码</source>
        <translation>Delete Code</translation>
    </message>
    <message>
        <source>删除组</source>
        <translation>Delete Group</translation>
    </message>
    <message>
        <source>更改代码名</source>
        <translation>Rename Code...</translation>
    </message>
    <message>
        <source>更改代码版本</source>
        <translation>Change Delphi Version</translation>
    </message>
    <message>
        <source>展开组</source>
        <translation>Expand Group</translation>
    </message>
    <message>
        <source>收起组</source>
        <translation>Collapse Group</translation>
    </message>
    <message>
        <source>展开所有组</source>
        <translation>Expand All Groups</translation>
    </message>
    <message>
        <source>收起所有组</source>
        <translation>Collapse All Groups</translation>
    </message>
    <message>
        <source>导出组...</source>
        <extracomment>Export Group...</extracomment>
        <translation>Export Group...</translation>
    </message>
    <message>
        <source>替换</source>
        <comment>menu item</comment>
        <translation>Replace...</translation>
    </message>
    <message>
        <source>放弃修改</source>
        <extracomment>Discard Changes / Cancel</extracomment>
        <translation>Discard Changes</translation>
    </message>
    <message>
        <source>这个代码已不在数据库中 (另一个程序删除了它), 修改无法保存到它. 放弃修改, 或者取消后从编辑器复制文本.</source>
        <extracomment>The code is no longer in the store (another program deleted it); the changes cannot be saved to it. Discard them, or cancel and copy the text from the editor.</extracomment>
        <translation>The code is no longer in the store (another program deleted it), so the changes cannot be saved to it. Discard them, or cancel and copy the text from the editor.</translation>
    </message>
    <message>
        <source>注意: 数据库中有 %1 个代码已损坏 (文本与校验和不符), 备份中也是如此. %2</source>
        <extracomment>Added to the backup&apos;s message: %1 codes are damaged in the store and so in the backup too.</extracomment>
        <translation>Note: %1 codes in the store are damaged (their text does not match its checksum), and so are they in the backup. %2</translation>
    </message>
    <message>
        <source>没有安全副本; 如有自己的备份, 请用 文件 &gt; 打开数据库 打开它.</source>
        <extracomment>Advice when a code or the store is damaged and there is no safety copy</extracomment>
        <translation>There is no safety copy; if you have a backup of your own, open it with File &gt; Open Store.</translation>
    </message>
    <message>
        <source>请用 文件 &gt; 打开数据库 打开最新的备份: &quot;%1&quot;</source>
        <extracomment>Advice when a code or the store is damaged: %1 the newest safety copy</extracomment>
        <translation>Open the newest backup with File &gt; Open Store: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>此代码已损坏: 它的文本与上次保存时的校验和不符, 数据库文件可能已受损. 请不要保存它. %1</source>
        <extracomment>Warning bar above the editor; %1 the advice where to find an intact copy</extracomment>
        <translation>This code is damaged: its text does not match the checksum of its last save, and the store file may be damaged. Do not save it. %1</translation>
    </message>
    <message>
        <source>此代码已损坏: 它的文本与上次保存时的校验和不符.
保存会用编辑器中的文本替换它, 此后它不再被标记为损坏.
%1

仍要保存吗?</source>
        <extracomment>Question before a damaged code is saved</extracomment>
        <translation>This code is damaged: its text does not match the checksum of its last save.
Saving replaces it with the text in the editor, and it is no longer marked as damaged.
%1

Save anyway?</translation>
    </message>
    <message>
        <source>仍然保存</source>
        <extracomment>Save anyway / Cancel</extracomment>
        <translation>Save Anyway</translation>
    </message>
    <message>
        <source>数据库中有 %1 个代码已损坏: 它们的文本与校验和不符.</source>
        <extracomment>%1 codes of the store are damaged: their text no longer matches its checksum.</extracomment>
        <translation>%1 codes in the store are damaged: their text does not match its checksum.</translation>
    </message>
    <message>
        <source>保持原样 (混合)</source>
        <extracomment>Line break choice: keep the file&apos;s mixed line breaks as they are</extracomment>
        <translation>Keep as Is (Mixed)</translation>
    </message>
    <message>
        <source>%1 个代码已损坏 (文本与校验和不符), 已按现在读出的样子写入. %2</source>
        <extracomment>%1 codes are damaged (their text no longer matches its checksum); they were written as they read now.</extracomment>
        <translation>%1 codes are damaged (their text does not match its checksum); they were written as they read now. %2</translation>
    </message>
    <message>
        <source>已损坏:</source>
        <extracomment>Damaged:</extracomment>
        <translation>Damaged:</translation>
    </message>
</context>
<context>
    <name>TQuickOpenPalette</name>
    <message>
        <source>快速打开</source>
        <extracomment>Quick Open (accessible name of the palette)</extracomment>
        <translation>Quick Open</translation>
    </message>
    <message>
        <source>输入代码名的一部分</source>
        <extracomment>Type part of a code&apos;s name (the quick open field)</extracomment>
        <translation>Type part of a code&apos;s name</translation>
    </message>
    <message>
        <source>代码名</source>
        <extracomment>Code name (accessible name of the quick open field)</extracomment>
        <translation>Code name</translation>
    </message>
    <message>
        <source>匹配的代码</source>
        <extracomment>Matching codes (accessible name of the quick open list)</extracomment>
        <translation>Matching codes</translation>
    </message>
</context>
<context>
    <name>TSearchPanel</name>
    <message>
        <source>全局搜索</source>
        <extracomment>Find in All Codes (the search panel&apos;s title)</extracomment>
        <translation>Find in All Codes</translation>
    </message>
    <message>
        <source>搜索所有代码</source>
        <extracomment>Text to find (the search panel&apos;s query field)</extracomment>
        <translation>Search all codes</translation>
    </message>
    <message>
        <source>搜索内容</source>
        <extracomment>Search text (accessible name of the query field)</extracomment>
        <translation>Search text</translation>
    </message>
    <message>
        <source>区分大小写</source>
        <extracomment>Match case</extracomment>
        <translation>Match case</translation>
    </message>
    <message>
        <source>全字匹配</source>
        <extracomment>Whole words</extracomment>
        <translation>Whole words</translation>
    </message>
    <message>
        <source>正则表达式</source>
        <extracomment>Regular expression</extracomment>
        <translation>Regular expression</translation>
    </message>
    <message>
        <source>搜索范围</source>
        <extracomment>Groups searched (accessible name of the group filter)</extracomment>
        <translation>Groups searched</translation>
    </message>
    <message>
        <source>搜索结果</source>
        <extracomment>Search results (accessible name of the result list)</extracomment>
        <translation>Search results</translation>
    </message>
    <message>
        <source>正在索引 %1 / %2 个代码</source>
        <extracomment>Indexing 1,234 of 4,000 codes</extracomment>
        <translation>Indexing %1 of %2 codes</translation>
    </message>
    <message>
        <source>正则表达式有误: %1</source>
        <extracomment>Regular expression error: &lt;the engine&apos;s message&gt;</extracomment>
        <translation>Regular expression error: %1</translation>
    </message>
    <message>
        <source>正在搜索...</source>
        <extracomment>Searching...</extracomment>
        <translation>Searching...</translation>
    </message>
    <message>
        <source>%1 处匹配, %2 个代码</source>
        <extracomment>12 hits in 3 codes</extracomment>
        <translation>%1 hits in %2 codes</translation>
    </message>
    <message>
        <source> (显示前 %1 处)</source>
        <extracomment>(the first 1,000,000 hits shown)</extracomment>
        <translation> (the first %1 shown)</translation>
    </message>
    <message>
        <source>全部组</source>
        <extracomment>All groups (the group filter&apos;s first item)</extracomment>
        <translation>All groups</translation>
    </message>
</context>
<context>
    <name>TSnipporaApplication</name>
    <message>
        <source>数据库出错:</source>
        <extracomment>The store reported an error:</extracomment>
        <translation>The store reported an error:</translation>
    </message>
    <message>
        <source>数据库 %1 出错:</source>
        <extracomment>The store %1 reported an error:</extracomment>
        <translation>The store %1 reported an error:</translation>
    </message>
</context>
<context>
    <name>TStyleOptionsForm</name>
    <message>
        <source>代码字体设置</source>
        <translation>Code Style</translation>
    </message>
    <message>
        <source>更改: </source>
        <translation>Style: </translation>
    </message>
    <message>
        <source>更改</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>调整</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>字体色: </source>
        <translation>Text: </translation>
    </message>
    <message>
        <source>字体色</source>
        <translation>Text colour</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>选择字体色</source>
        <translation>Choose text colour</translation>
    </message>
    <message>
        <source>背景色: </source>
        <translation>Back: </translation>
    </message>
    <message>
        <source>背景色</source>
        <translation>Background colour</translation>
    </message>
    <message>
        <source>选择背景色</source>
        <translation>Choose background colour</translation>
    </message>
    <message>
        <source>粗体</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>下划线</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>加删除线 </source>
        <translation>Strikeout </translation>
    </message>
    <message>
        <source>加删除线</source>
        <translation>Strikeout</translation>
    </message>
</context>
<context>
    <name>TWorkProgress</name>
    <message>
        <source>取消</source>
        <extracomment>Cancel (the button of a progress dialog)</extracomment>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TqvAboutDialog</name>
    <message>
        <source>关于.</source>
        <translation>About Snippora</translation>
    </message>
    <message>
        <source>软件: </source>
        <translation>Software: </translation>
    </message>
    <message>
        <source>版本: </source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>作者: </source>
        <translation>Author: </translation>
    </message>
    <message>
        <source>制作: </source>
        <translation>Made by: </translation>
    </message>
    <message>
        <source>即时通讯: </source>
        <translation>Chat: </translation>
    </message>
    <message>
        <source>邮箱: </source>
        <translation>E-mail: </translation>
    </message>
    <message>
        <source>网站: </source>
        <translation>Website: </translation>
    </message>
    <message>
        <source>访问主页</source>
        <translation>Visit the website</translation>
    </message>
    <message>
        <source>软件: Snippora - Delphi 代码笔记本</source>
        <translation>Software: Snippora - Delphi code notebook</translation>
    </message>
    <message>
        <source>作者: Snippora 的开发者们</source>
        <translation>Authors: the Snippora developers</translation>
    </message>
    <message>
        <source>制作: Snippora 开源项目</source>
        <translation>Made by: the Snippora open-source project</translation>
    </message>
    <message>
        <source>许可证: GPL-3.0-or-later</source>
        <extracomment>The program&apos;s licence, in the line that otherwise gives an instant-messaging contact.</extracomment>
        <translation>Licence: GPL-3.0-or-later</translation>
    </message>
    <message>
        <source>邮箱: 请经项目主页联系</source>
        <translation>E-mail: please write through the website</translation>
    </message>
    <message>
        <source>项目主页</source>
        <translation>Project website</translation>
    </message>
</context>
<context>
    <name>TqvLabBtnEdit</name>
    <message>
        <source>打开文件</source>
        <translation>Open file</translation>
    </message>
</context>
</TS>

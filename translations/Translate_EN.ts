<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>MainWindow</name>
    <message>
        <source>左对齐
Left Align</source>
        <translation>左对齐
Left Align</translation>
    </message>
    <message>
        <source>Left Align</source>
        <translation>Left Align</translation>
    </message>
    <message>
        <source>右对齐
Right Align</source>
        <translation>右对齐
Right Align</translation>
    </message>
    <message>
        <source>Right Align</source>
        <translation>Right Align</translation>
    </message>
    <message>
        <source>上对齐
Top Align</source>
        <translation>上对齐
Top Align</translation>
    </message>
    <message>
        <source>Top Align</source>
        <translation>Top Align</translation>
    </message>
    <message>
        <source>下对齐
Bottom Align</source>
        <translation>下对齐
Bottom Align</translation>
    </message>
    <message>
        <source>Bottom Align</source>
        <translation>Bottom Align</translation>
    </message>
    <message>
        <source>等宽
Width Align</source>
        <translation>等宽
Width Align</translation>
    </message>
    <message>
        <source>Width Align</source>
        <translation>Width Align</translation>
    </message>
    <message>
        <source>等高
Height Align</source>
        <translation>等高
Height Align</translation>
    </message>
    <message>
        <source>Height Align</source>
        <translation>Height Align</translation>
    </message>
    <message>
        <source>等宽高
Shape Consistent</source>
        <translation>等宽高
Shape Consistent</translation>
    </message>
    <message>
        <source>Shape Align</source>
        <translation>Shape Align</translation>
    </message>
    <message>
        <source>水平等距
H-Equidistant</source>
        <translation>水平等距
H-Equidistant</translation>
    </message>
    <message>
        <source>H-Equidistant</source>
        <translation>H-Equidistant</translation>
    </message>
    <message>
        <source>垂直等距
V-Equidistant</source>
        <translation>垂直等距
V-Equidistant</translation>
    </message>
    <message>
        <source>V-Equidistant</source>
        <translation>V-Equidistant</translation>
    </message>
    <message>
        <source>放大
Zoom in</source>
        <translation>放大
Zoom in</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>Ctrl+I</source>
        <translation>Ctrl+I</translation>
    </message>
    <message>
        <source>缩小
Zoom out</source>
        <translation>缩小
Zoom out</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>Ctrl+U</source>
        <translation>Ctrl+U</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>控件克隆
Widget Clone</source>
        <translation>控件克隆
Widget Clone</translation>
    </message>
    <message>
        <source>Widget Clone</source>
        <translation>Widget Clone</translation>
    </message>
    <message>
        <source>控件拷贝
Widget Copy</source>
        <translation>控件拷贝
Widget Copy</translation>
    </message>
    <message>
        <source>Widget Copy</source>
        <translation>Widget Copy</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <source>控件粘贴
Widget Paste</source>
        <translation>控件粘贴
Widget Paste</translation>
    </message>
    <message>
        <source>Widget Paste</source>
        <translation>Widget Paste</translation>
    </message>
    <message>
        <source>Ctrl+V</source>
        <translation>Ctrl+V</translation>
    </message>
    <message>
        <source>删除
Delete</source>
        <translation>删除
Delete</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>上一步
Undo</source>
        <translation>上一步
Undo</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>下一步
Redo</source>
        <translation>下一步
Redo</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Ctrl+Y</source>
        <translation>Ctrl+Y</translation>
    </message>
    <message>
        <source>锁定
Lock</source>
        <translation>锁定
Lock</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>解锁
Unlock</source>
        <translation>解锁
Unlock</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Unlock</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>Tool</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>ToolBar-Text</source>
        <translation>ToolBar-Text</translation>
    </message>
    <message>
        <source>Auto Save</source>
        <translation>Auto Save</translation>
    </message>
    <message>
        <source>toolBar</source>
        <translation>toolBar</translation>
    </message>
    <message>
        <source>Button</source>
        <translation>Button</translation>
    </message>
    <message>
        <source>按键
Button</source>
        <translation>按键
Button</translation>
    </message>
    <message>
        <source>SlideMenu</source>
        <translation>SlideMenu</translation>
    </message>
    <message>
        <source>滑动菜单
Slide Menu</source>
        <translation>滑动菜单
Slide Menu</translation>
    </message>
    <message>
        <source>PopupBox</source>
        <translation>PopupBox</translation>
    </message>
    <message>
        <source>弹出窗体
PopupBox</source>
        <translation>弹出窗体
PopupBox</translation>
    </message>
    <message>
        <source>VarAdj</source>
        <translation>VarAdj</translation>
    </message>
    <message>
        <source>变量调节
Variable Button</source>
        <translation>变量调节
Variable Button</translation>
    </message>
    <message>
        <source>BatchVar</source>
        <translation>BatchVar</translation>
    </message>
    <message>
        <source>多变量操作
Multi-Variable Button</source>
        <translation>多变量操作
Multi-Variable Button</translation>
    </message>
    <message>
        <source>RingTouch</source>
        <translation>RingTouch</translation>
    </message>
    <message>
        <source>环形触摸
Circular Touch</source>
        <translation>环形触摸
Circular Touch</translation>
    </message>
    <message>
        <source>Slider</source>
        <translation>Slider</translation>
    </message>
    <message>
        <source>滑条
Slider Bar</source>
        <translation>滑条
Slider Bar</translation>
    </message>
    <message>
        <source>Keypad</source>
        <translation>Keypad</translation>
    </message>
    <message>
        <source>数字键盘
Numeric Keypad</source>
        <translation>数字键盘
Numeric Keypad</translation>
    </message>
    <message>
        <source>EN_KB</source>
        <translation>EN_KB</translation>
    </message>
    <message>
        <source>英文键盘
EN_KeyBoard</source>
        <translation>英文键盘
EN_KeyBoard</translation>
    </message>
    <message>
        <source>CN_KB</source>
        <translation>CN_KB</translation>
    </message>
    <message>
        <source>中文键盘
CN_KeyBoard</source>
        <translation>中文键盘
CN_KeyBoard</translation>
    </message>
    <message>
        <source>KBkey</source>
        <translation>KBkey</translation>
    </message>
    <message>
        <source>键盘按键
SingleKey</source>
        <translation>键盘按键
SingleKey</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>字符串
String Label</source>
        <translation>字符串
String Label</translation>
    </message>
    <message>
        <source>Statictext</source>
        <translation>Statictext</translation>
    </message>
    <message>
        <source>静态文本
Static Text</source>
        <translation>静态文本
Static Text</translation>
    </message>
    <message>
        <source>TextRoll</source>
        <translation>TextRoll</translation>
    </message>
    <message>
        <source>滚动文字
Text Scroll</source>
        <translation>滚动文字
Text Scroll</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>字库数字
Text Number Display</source>
        <translation>字库数字
Text Number Display</translation>
    </message>
    <message>
        <source>pngNumber</source>
        <translation>pngNumber</translation>
    </message>
    <message>
        <source>图片数字
Graphics Number Display</source>
        <translation>图片数字
Graphics Number Display</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Clock</translation>
    </message>
    <message>
        <source>模拟时钟
Analog Clock</source>
        <translation>模拟时钟
Analog Clock</translation>
    </message>
    <message>
        <source>RTC</source>
        <translation>RTC</translation>
    </message>
    <message>
        <source>数字时钟
Digital Clock</source>
        <translation>数字时钟
Digital Clock</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>计时器
Timer</source>
        <translation>计时器
Timer</translation>
    </message>
    <message>
        <source>Gif</source>
        <translation>Gif</translation>
    </message>
    <message>
        <source>动图
Gif</source>
        <translation>动图
Gif</translation>
    </message>
    <message>
        <source>QRCode</source>
        <translation>QRCode</translation>
    </message>
    <message>
        <source>二维码
QRCode</source>
        <translation>二维码
QRCode</translation>
    </message>
    <message>
        <source>Wav</source>
        <translation>Wav</translation>
    </message>
    <message>
        <source>音频播放
Audio Play</source>
        <translation>音频播放
Audio Play</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>进度条
Progress Bar</source>
        <translation>进度条
Progress Bar</translation>
    </message>
    <message>
        <source>RingProgress</source>
        <translation>RingProgress</translation>
    </message>
    <message>
        <source>环形进度条
Circular Progress Bar</source>
        <translation>环形进度条
Circular Progress Bar</translation>
    </message>
    <message>
        <source>bitIcon</source>
        <translation>bitIcon</translation>
    </message>
    <message>
        <source>位元状态
Bit Status</source>
        <translation>位元状态
Bit Status</translation>
    </message>
    <message>
        <source>Auto Variable</source>
        <translation>Auto Variable</translation>
    </message>
    <message>
        <source>自动变量
Automatic variable</source>
        <translation>自动变量
Automatic variable</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Icon</translation>
    </message>
    <message>
        <source>小图标
Icon</source>
        <translation>小图标
Icon</translation>
    </message>
    <message>
        <source>Curve</source>
        <translation>Curve</translation>
    </message>
    <message>
        <source>曲线
Trend Graph</source>
        <translation>曲线
Trend Graph</translation>
    </message>
    <message>
        <source>Encoder</source>
        <translation>Encoder</translation>
    </message>
    <message>
        <source>编码器
Encoder</source>
        <translation>编码器
Encoder</translation>
    </message>
    <message>
        <source>Needle</source>
        <translation>Needle</translation>
    </message>
    <message>
        <source>指针
Needle</source>
        <translation>指针
Needle</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>VX-970视频
VX-970 Video</source>
        <translation>VX-970视频
VX-970 Video</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>摄像头
Camera</source>
        <translation>摄像头
Camera</translation>
    </message>
    <message>
        <source>Left_Align</source>
        <translation>Left_Align</translation>
    </message>
    <message>
        <source>Right_Align</source>
        <translation>Right_Align</translation>
    </message>
    <message>
        <source>Top_Align</source>
        <translation>Top_Align</translation>
    </message>
    <message>
        <source>Bottom_Align</source>
        <translation>Bottom_Align</translation>
    </message>
    <message>
        <source>Width_Align</source>
        <translation>Width_Align</translation>
    </message>
    <message>
        <source>Height_Align</source>
        <translation>Height_Align</translation>
    </message>
    <message>
        <source>Shape_Align</source>
        <translation>Shape_Align</translation>
    </message>
    <message>
        <source>Level_layout</source>
        <translation>Level_layout</translation>
    </message>
    <message>
        <source>水平等距
Horizontal Equidistance</source>
        <translation>水平等距
Horizontal Equidistance</translation>
    </message>
    <message>
        <source>Vertical_layout</source>
        <translation>Vertical_layout</translation>
    </message>
    <message>
        <source>垂直等距
Vertical Equidistance</source>
        <translation>垂直等距
Vertical Equidistance</translation>
    </message>
    <message>
        <source>Zoomin</source>
        <translation>Zoomin</translation>
    </message>
    <message>
        <source>Zoomout</source>
        <translation>Zoomout</translation>
    </message>
    <message>
        <source>Widget_Clone</source>
        <translation>Widget_Clone</translation>
    </message>
    <message>
        <source>Widget_Copy</source>
        <translation>Widget_Copy</translation>
    </message>
    <message>
        <source>控件拷贝
Widget_Copy</source>
        <translation>控件拷贝
Widget_Copy</translation>
    </message>
    <message>
        <source>Widget_Paste</source>
        <translation>Widget_Paste</translation>
    </message>
    <message>
        <source>Load previous step</source>
        <translation>Load previous step</translation>
    </message>
    <message>
        <source>Load next step</source>
        <translation>Load next step</translation>
    </message>
    <message>
        <source>Open project</source>
        <translation>Open project</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>New project</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>Project Setting</source>
        <translation>Project Setting</translation>
    </message>
    <message>
        <source>OTA Update Addr Setting</source>
        <translation>OTA Update Addr Setting</translation>
    </message>
    <message>
        <source>Build project</source>
        <translation>Build project</translation>
    </message>
    <message>
        <source>Ctrl+B</source>
        <translation>Ctrl+B</translation>
    </message>
    <message>
        <source>Clear project</source>
        <translation>Clear project</translation>
    </message>
    <message>
        <source>Load latest page cfg</source>
        <translation>Load latest page cfg</translation>
    </message>
    <message>
        <source>Save current page cfg</source>
        <translation>Save current page cfg</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Save All</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Export variable</source>
        <translation>Export variable</translation>
    </message>
    <message>
        <source>Modbus</source>
        <translation>Modbus</translation>
    </message>
    <message>
        <source>Static Text</source>
        <translation>Static Text</translation>
    </message>
    <message>
        <source>Probix</source>
        <translation>Probix</translation>
    </message>
    <message>
        <source>Font tool</source>
        <translation>Font tool</translation>
    </message>
    <message>
        <source>Numbering</source>
        <translation>Numbering</translation>
    </message>
    <message>
        <source>Sonqor</source>
        <translation>Sonqor</translation>
    </message>
    <message>
        <source>Emulator</source>
        <translation>Emulator</translation>
    </message>
    <message>
        <source>WriteAddr</source>
        <translation>WriteAddr</translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation>Ctrl+A</translation>
    </message>
    <message>
        <source>File Timestamp</source>
        <translation>File Timestamp</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Directions for use</source>
        <translation>Directions for use</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>Check Project</source>
        <translation>Check Project</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Save command txt files</source>
        <translation>Save command txt files</translation>
    </message>
    <message>
        <source>Fail to open this file</source>
        <translation>Fail to open this file</translation>
    </message>
    <message>
        <source>Serivox_Flash.bin is ready!</source>
        <translation>Serivox_Flash.bin is ready!</translation>
    </message>
    <message>
        <source>Serivox_Flash.bin is over spi flash!</source>
        <translation>Serivox_Flash.bin is over spi flash!</translation>
    </message>
    <message>
        <source>Serivox_Flash.bin is incomplete: see Make_error_info.txt</source>
        <translation>Serivox_Flash.bin is incomplete: see Make_error_info.txt</translation>
    </message>
    <message>
        <source>Serivox_Flash.bin was not made</source>
        <translation>Serivox_Flash.bin was not made</translation>
    </message>
    <message>
        <source>Not every file was saved</source>
        <translation>Not every file was saved</translation>
    </message>
    <message>
        <source>Not every file was saved: the image is built from the files as they were</source>
        <translation>Not every file was saved: the image is built from the files as they were</translation>
    </message>
    <message>
        <source>Not every file was saved: the editor stays open</source>
        <translation>Not every file was saved: the editor stays open</translation>
    </message>
    <message>
        <source>Not every file was saved: the project stays open</source>
        <translation>Not every file was saved: the project stays open</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Please choose one reference widget first!</source>
        <translation>Please choose one reference widget first!</translation>
    </message>
    <message>
        <source>The focus is out of the effective range</source>
        <translation>The focus is out of the effective range</translation>
    </message>
    <message>
        <source>%1 not found: %2 is not in %3</source>
        <translation>%1 not found: %2 is not in %3</translation>
    </message>
    <message>
        <source>Serivox_Flash.bin is ready! 1 problem: see Make_error_info.txt</source>
        <translation>Serivox_Flash.bin is ready! 1 problem: see Make_error_info.txt</translation>
    </message>
    <message>
        <source>The project&apos;s chip %1 is not in this editor&apos;s chip list. Open it as %2?</source>
        <translation>The project&apos;s chip %1 is not in this editor&apos;s chip list. Open it as %2?</translation>
    </message>
    <message>
        <source>Serivox_Flash.bin is ready! %1 problems: see Make_error_info.txt</source>
        <translation>Serivox_Flash.bin is ready! %1 problems: see Make_error_info.txt</translation>
    </message>
    <message>
        <source>这不是GBK字库</source>
        <translation>This is not a GBK font</translation>
    </message>
    <message>
        <source>%1 is already running</source>
        <translation>%1 is already running</translation>
    </message>
    <message>
        <source>A program named %1 is already running, so it is not started again. If no Mimaro shows the last build, start %2 by hand.</source>
        <translation>A program named %1 is already running, so it is not started again. If no Mimaro shows the last build, start %2 by hand.</translation>
    </message>
    <message>
        <source>Check Project: %1 cannot be written</source>
        <translation>Check Project: %1 cannot be written</translation>
    </message>
    <message>
        <source>Check Project: no problems</source>
        <translation>Check Project: no problems</translation>
    </message>
    <message>
        <source>Check Project: 1 problem, see %1</source>
        <translation>Check Project: 1 problem, see %1</translation>
    </message>
    <message>
        <source>Check Project: %1 problems, see %2</source>
        <translation>Check Project: %1 problems, see %2</translation>
    </message>
    <message>
        <source>Check Project: no project is open</source>
        <translation>Check Project: no project is open</translation>
    </message>
    <message>
        <source>No font file in FontBin/: font files are made by the font tool (Tool &gt; Font tool)</source>
        <translation>No font file in FontBin/: font files are made by the font tool (Tool &gt; Font tool)</translation>
    </message>
    <message>
        <source>no font file with id %1 in FontBin/: font files are made by the font tool (Tool &gt; Font tool)</source>
        <translation>no font file with id %1 in FontBin/: font files are made by the font tool (Tool &gt; Font tool)</translation>
    </message>
    <message>
        <source>Needle picture %1: needle_L1 is 0, its frames are empty</source>
        <translation>Needle picture %1: needle_L1 is 0, its frames are empty</translation>
    </message>
    <message>
        <source>Needle picture %1: its frames pass the picture limits, its needles show no frames</source>
        <translation>Needle picture %1: its frames pass the picture limits, its needles show no frames</translation>
    </message>
    <message>
        <source>Needle picture %1: frame %2 could not be saved, its needles show no frames</source>
        <translation>Needle picture %1: frame %2 could not be saved, its needles show no frames</translation>
    </message>
    <message>
        <source>%1 cannot be read: no picture for %2</source>
        <translation>%1 cannot be read: no picture for %2</translation>
    </message>
    <message>
        <source>No page</source>
        <translation>No page</translation>
    </message>
    <message>
        <source>Constant_text.csv can&apos;t be written: the static texts&apos; rows are not saved</source>
        <translation>Constant_text.csv can&apos;t be written: the static texts&apos; rows are not saved</translation>
    </message>
    <message>
        <source>Constant_text.csv: row %1 of a static text written</source>
        <translation>Constant_text.csv: row %1 of a static text written</translation>
    </message>
    <message>
        <source>The editor's font maker opens instead</source>
        <translation>The editor's font maker opens instead</translation>
    </message>
    <message>
        <source>Font made: %1</source>
        <translation>Font made: %1</translation>
    </message>
    <message>
        <source>: the chip %1 shows no %2; only %3 does</source>
        <translation>: the chip %1 shows no %2; only %3 does</translation>
    </message>
    <message>
        <source>camera</source>
        <translation>camera</translation>
    </message>
    <message>
        <source>video</source>
        <translation>video</translation>
    </message>
    <message>
        <source>: no clip is chosen (videoID)</source>
        <translation>: no clip is chosen (videoID)</translation>
    </message>
    <message>
        <source>: the clip Video/%1 is missing</source>
        <translation>: the clip Video/%1 is missing</translation>
    </message>
    <message>
        <source>%1 has no four leading digits: it makes no page</source>
        <translation>%1 has no four leading digits: it makes no page</translation>
    </message>
    <message>
        <source>There aren&apos;t any page to bin!</source>
        <translation>There aren&apos;t any page to bin!</translation>
    </message>
    <message>
        <source>The conversion is complete!</source>
        <translation>The conversion is complete!</translation>
    </message>
    <message>
        <source>No project to clean</source>
        <translation>No project to clean</translation>
    </message>
    <message>
        <source>Clean project - Done</source>
        <translation>Clean project - Done</translation>
    </message>
    <message>
        <source>Too much fontxx.bin in the FontBin folder</source>
        <translation>Too much fontxx.bin in the FontBin folder</translation>
    </message>
    <message>
        <source>%1 reads damaged: %2. It is built as it reads and is not rewritten</source>
        <translation>%1 reads damaged: %2. It is built as it reads and is not rewritten</translation>
    </message>
    <message>
        <source>%1 not found; looked for it at: %2</source>
        <translation>%1 not found; looked for it at: %2</translation>
    </message>
    <message>
        <source>Neither %1 nor %2 found; looked for them in: %3</source>
        <translation>Neither %1 nor %2 found; looked for them in: %3</translation>
    </message>
    <message>
        <source>No program on this desktop opens %1; open it with a PDF viewer.</source>
        <translation>No program on this desktop opens %1; open it with a PDF viewer.</translation>
    </message>
    <message>
        <source>Do you want to quit?</source>
        <translation>Do you want to quit?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Save the current uiprj?</source>
        <translation>Save the current uiprj?</translation>
    </message>
    <message>
        <source>Save &amp;&amp; Quit</source>
        <translation>Save &amp;&amp; Quit</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>NewPage</source>
        <translation>NewPage</translation>
    </message>
    <message>
        <source>ClonePage</source>
        <translation>ClonePage</translation>
    </message>
    <message>
        <source>CleanPage</source>
        <translation>CleanPage</translation>
    </message>
    <message>
        <source>DeletePage</source>
        <translation>DeletePage</translation>
    </message>
    <message>
        <source>Select Image files</source>
        <translation>Select Image files</translation>
    </message>
    <message>
        <source>Pictures must be in the project&apos;s Picture folder</source>
        <translation>Pictures must be in the project&apos;s Picture folder</translation>
    </message>
    <message>
        <source>TFT_XSIZE or TFT_YSIZE is zero!</source>
        <translation>TFT_XSIZE or TFT_YSIZE is zero!</translation>
    </message>
    <message>
        <source>Select uiprj files</source>
        <translation>Select uiprj files</translation>
    </message>
    <message>
        <source>file(*.uiprj)</source>
        <translation>file(*.uiprj)</translation>
    </message>
    <message>
        <source>This project does not support opening!</source>
        <translation>This project does not support opening!</translation>
    </message>
    <message>
        <source>Last abnormal exit, need to restore the last state?</source>
        <translation>Last abnormal exit, need to restore the last state?</translation>
    </message>
    <message>
        <source>%1 reads damaged: its backup copies are kept</source>
        <translation>%1 reads damaged: its backup copies are kept</translation>
    </message>
    <message>
        <source>  Ready...</source>
        <translation>  Ready...</translation>
    </message>
    <message>
        <source>Please select the widgets</source>
        <translation>Please select the widgets</translation>
    </message>
    <message>
        <source>Can&apos;t clone </source>
        <translation>Can&apos;t clone </translation>
    </message>
    <message>
        <source>Please select one reference widget</source>
        <translation>Please select one reference widget</translation>
    </message>
    <message>
        <source>Only one reference widget is allowed.Please select one reference widget first</source>
        <translation>Only one reference widget is allowed.Please select one reference widget first</translation>
    </message>
    <message>
        <source>Page id is over the maximum</source>
        <translation>Page id is over the maximum</translation>
    </message>
    <message>
        <source>Do you want to clear the page?</source>
        <translation>Do you want to clear the page?</translation>
    </message>
    <message>
        <source>Do you want to clean the page?</source>
        <translation>Do you want to clean the page?</translation>
    </message>
    <message>
        <source>Do you want to delete the page?</source>
        <translation>Do you want to delete the page?</translation>
    </message>
    <message>
        <source>Can&apos;t paste </source>
        <translation>Can&apos;t paste </translation>
    </message>
    <message>
        <source>Write address is over the maximum</source>
        <translation>Write address is over the maximum</translation>
    </message>
    <message>
        <source> is inactive,but </source>
        <translation> is inactive,but </translation>
    </message>
    <message>
        <source>The lastIcon ID must be larger than the firstIcon ID.</source>
        <translation>The lastIcon ID must be larger than the firstIcon ID.</translation>
    </message>
    <message>
        <source>Opened your copy %1 of %2</source>
        <translation>Opened your copy %1 of %2</translation>
    </message>
    <message>
        <source>Copied %1 to %2, which you can change</source>
        <translation>Copied %1 to %2, which you can change</translation>
    </message>
    <message>
        <source>Fail to copy %1 to %2</source>
        <translation>Fail to copy %1 to %2</translation>
    </message>
    <message>
        <source>Save uiprj files</source>
        <translation>Save uiprj files</translation>
    </message>
    <message>
        <source>  Ready to make a new button</source>
        <translation>  Ready to make a new button</translation>
    </message>
    <message>
        <source>  Ready to make a new number</source>
        <translation>  Ready to make a new number</translation>
    </message>
    <message>
        <source>  Ready to make a new clock</source>
        <translation>  Ready to make a new clock</translation>
    </message>
    <message>
        <source>  Ready to make a new Gif</source>
        <translation>  Ready to make a new Gif</translation>
    </message>
    <message>
        <source>  Ready to make a new Slider</source>
        <translation>  Ready to make a new Slider</translation>
    </message>
    <message>
        <source>  Ready to make a new pngNumber</source>
        <translation>  Ready to make a new pngNumber</translation>
    </message>
    <message>
        <source>  Ready to make a new RTC</source>
        <translation>  Ready to make a new RTC</translation>
    </message>
    <message>
        <source>  Ready to make a new QRCode</source>
        <translation>  Ready to make a new QRCode</translation>
    </message>
    <message>
        <source>  Ready to make a new Progress</source>
        <translation>  Ready to make a new Progress</translation>
    </message>
    <message>
        <source>  Ready to make a new Wav</source>
        <translation>  Ready to make a new Wav</translation>
    </message>
    <message>
        <source>  Ready to make a new VarAdjust</source>
        <translation>  Ready to make a new VarAdjust</translation>
    </message>
    <message>
        <source>  Ready to make a new Keypad</source>
        <translation>  Ready to make a new Keypad</translation>
    </message>
    <message>
        <source>  Ready to make a new KBkey</source>
        <translation>  Ready to make a new KBkey</translation>
    </message>
    <message>
        <source>  Ready to make a new Icon</source>
        <translation>  Ready to make a new Icon</translation>
    </message>
    <message>
        <source>  Ready to make a new bitIcon</source>
        <translation>  Ready to make a new bitIcon</translation>
    </message>
    <message>
        <source>  Ready to make a new RingTouch</source>
        <translation>  Ready to make a new RingTouch</translation>
    </message>
    <message>
        <source>  Ready to make a new RingProgress</source>
        <translation>  Ready to make a new RingProgress</translation>
    </message>
    <message>
        <source>  Ready to make a new Label</source>
        <translation>  Ready to make a new Label</translation>
    </message>
    <message>
        <source>  Ready to make a new TextRoll</source>
        <translation>  Ready to make a new TextRoll</translation>
    </message>
    <message>
        <source>  Ready to make a new SlideMenu</source>
        <translation>  Ready to make a new SlideMenu</translation>
    </message>
    <message>
        <source>  Ready to make a new EN_KeyBoard</source>
        <translation>  Ready to make a new EN_KeyBoard</translation>
    </message>
    <message>
        <source>  Ready to make a new CN_KeyBoard</source>
        <translation>  Ready to make a new CN_KeyBoard</translation>
    </message>
    <message>
        <source>  Ready to make a new BatchVar</source>
        <translation>  Ready to make a new BatchVar</translation>
    </message>
    <message>
        <source>  Ready to make a new Curve</source>
        <translation>  Ready to make a new Curve</translation>
    </message>
    <message>
        <source>  Ready to make a new PopupBox</source>
        <translation>  Ready to make a new PopupBox</translation>
    </message>
    <message>
        <source>  Ready to make a new Encoder</source>
        <translation>  Ready to make a new Encoder</translation>
    </message>
    <message>
        <source>  Ready to make a new UI_Timer</source>
        <translation>  Ready to make a new UI_Timer</translation>
    </message>
    <message>
        <source>  Ready to make a new UI_Camera</source>
        <translation>  Ready to make a new UI_Camera</translation>
    </message>
    <message>
        <source>  Ready to make a new UI_Video</source>
        <translation>  Ready to make a new UI_Video</translation>
    </message>
    <message>
        <source>  Ready to make a new autoVar</source>
        <translation>  Ready to make a new autoVar</translation>
    </message>
    <message>
        <source>  Ready to make a new needle</source>
        <translation>  Ready to make a new needle</translation>
    </message>
    <message>
        <source>  Ready to make a new Static text</source>
        <translation>  Ready to make a new Static text</translation>
    </message>
    <message>
        <source>Select a picture</source>
        <translation>Select a picture</translation>
    </message>
    <message>
        <source>file(*.jpg *jpeg *bmp *.png)</source>
        <translation>file(*.jpg *jpeg *bmp *.png)</translation>
    </message>
    <message>
        <source>New Label id is over the maximum</source>
        <translation>New Label id is over the maximum</translation>
    </message>
    <message>
        <source>New Number id is over the maximum</source>
        <translation>New Number id is over the maximum</translation>
    </message>
    <message>
        <source>New Button id is over the maximum</source>
        <translation>New Button id is over the maximum</translation>
    </message>
    <message>
        <source>New Icon id is over the maximum</source>
        <translation>New Icon id is over the maximum</translation>
    </message>
    <message>
        <source>New Gif id is over the maximum</source>
        <translation>New Gif id is over the maximum</translation>
    </message>
    <message>
        <source>file(*.gif)</source>
        <translation>file(*.gif)</translation>
    </message>
    <message>
        <source>New varAdj id is over the maximum</source>
        <translation>New varAdj id is over the maximum</translation>
    </message>
    <message>
        <source>New Slider id is over the maximum</source>
        <translation>New Slider id is over the maximum</translation>
    </message>
    <message>
        <source>New RTC id is over the maximum</source>
        <translation>New RTC id is over the maximum</translation>
    </message>
    <message>
        <source>New UITimer id is over the maximum</source>
        <translation>New UITimer id is over the maximum</translation>
    </message>
    <message>
        <source>New QRCode id is over the maximum</source>
        <translation>New QRCode id is over the maximum</translation>
    </message>
    <message>
        <source>New Clock id is over the maximum</source>
        <translation>New Clock id is over the maximum</translation>
    </message>
    <message>
        <source>New Keypad id is over the maximum</source>
        <translation>New Keypad id is over the maximum</translation>
    </message>
    <message>
        <source>New KBkey id is over the maximum</source>
        <translation>New KBkey id is over the maximum</translation>
    </message>
    <message>
        <source>New Textroll id is over the maximum</source>
        <translation>New Textroll id is over the maximum</translation>
    </message>
    <message>
        <source>New pngNumber id is over the maximum</source>
        <translation>New pngNumber id is over the maximum</translation>
    </message>
    <message>
        <source>New Wav id is over the maximum</source>
        <translation>New Wav id is over the maximum</translation>
    </message>
    <message>
        <source>Select a Wav</source>
        <translation>Select a Wav</translation>
    </message>
    <message>
        <source>file(*.bin)</source>
        <translation>file(*.bin)</translation>
    </message>
    <message>
        <source>file(*mp3)</source>
        <translation>file(*mp3)</translation>
    </message>
    <message>
        <source>New SlMenu id is over the maximum</source>
        <translation>New SlMenu id is over the maximum</translation>
    </message>
    <message>
        <source>New RTouch id is over the maximum</source>
        <translation>New RTouch id is over the maximum</translation>
    </message>
    <message>
        <source>New Progress id is over the maximum</source>
        <translation>New Progress id is over the maximum</translation>
    </message>
    <message>
        <source>New rProgress id is over the maximum</source>
        <translation>New rProgress id is over the maximum</translation>
    </message>
    <message>
        <source>New EN_KB id is over the maximum</source>
        <translation>New EN_KB id is over the maximum</translation>
    </message>
    <message>
        <source>New CN_KB id is over the maximum</source>
        <translation>New CN_KB id is over the maximum</translation>
    </message>
    <message>
        <source>New batVar id is over the maximum</source>
        <translation>New batVar id is over the maximum</translation>
    </message>
    <message>
        <source>New Curve id is over the maximum</source>
        <translation>New Curve id is over the maximum</translation>
    </message>
    <message>
        <source>New PopBox id is over the maximum</source>
        <translation>New PopBox id is over the maximum</translation>
    </message>
    <message>
        <source>New Encoder id is over the maximum</source>
        <translation>New Encoder id is over the maximum</translation>
    </message>
    <message>
        <source>New camera id is over the maximum</source>
        <translation>New camera id is over the maximum</translation>
    </message>
    <message>
        <source>file(*.mp4 *.avi)</source>
        <translation>file(*.mp4 *.avi)</translation>
    </message>
    <message>
        <source>New autoVar id is over the maximum</source>
        <translation>New autoVar id is over the maximum</translation>
    </message>
    <message>
        <source>New needle id is over the maximum</source>
        <translation>New needle id is over the maximum</translation>
    </message>
    <message>
        <source>UI Page: 100%  </source>
        <translation>UI Page: 100%  </translation>
    </message>
    <message>
        <source>设计界面: 100%  </source>
        <translation>UI Page: 100%  </translation>
    </message>
</context>
<context>
    <name>DialogModbus</name>
    <message>
        <source>Modbus</source>
        <translation>Modbus</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Controller</translation>
    </message>
    <message>
        <source>Serivox</source>
        <translation>Serivox</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Function</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>WriteAddr</source>
        <translation>WriteAddr</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Repeat</translation>
    </message>
    <message>
        <source>Response(ms)</source>
        <translation>Response(ms)</translation>
    </message>
    <message>
        <source>Reserve</source>
        <translation>Reserve</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Select command txt files</source>
        <translation>Select command txt files</translation>
    </message>
    <message>
        <source>Save command txt files</source>
        <translation>Save command txt files</translation>
    </message>
    <message>
        <source>Fail to open this file</source>
        <translation>Fail to open this file</translation>
    </message>
    <message>
        <source>Save successfully</source>
        <translation>Save successfully</translation>
    </message>
    <message>
        <source>There are nothing to save</source>
        <translation>There are nothing to save</translation>
    </message>
    <message>
        <source>Row %1 not saved: %2 is empty</source>
        <translation>Row %1 not saved: %2 is empty</translation>
    </message>
    <message>
        <source>Row %1 not saved: %2 are empty</source>
        <translation>Row %1 not saved: %2 are empty</translation>
    </message>
    <message>
        <source>%1 more rows not saved</source>
        <translation>%1 more rows not saved</translation>
    </message>
    <message>
        <source>Nothing saved: no row holds a complete command</source>
        <translation>Nothing saved: no row holds a complete command</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Do you need to save command.list?</source>
        <translation>Do you need to save command.list?</translation>
    </message>
</context>
<context>
    <name>FontMaker</name>
    <message>
        <source>ASCII</source>
        <translation>ASCII</translation>
    </message>
    <message>
        <source>GB2312</source>
        <translation>GB2312</translation>
    </message>
    <message>
        <source>GBK</source>
        <translation>GBK</translation>
    </message>
    <message>
        <source>Big5</source>
        <translation>Big5</translation>
    </message>
    <message>
        <source>Unicode range</source>
        <translation>Unicode range</translation>
    </message>
    <message>
        <source>Unicode range, each glyph its own width</source>
        <translation>Unicode range, each glyph its own width</translation>
    </message>
    <message>
        <source>pixels (the font drawn at %1 px)</source>
        <translation>pixels (the font drawn at %1 px)</translation>
    </message>
    <message>
        <source>No project is open: open or make a project first.</source>
        <translation>No project is open: open or make a project first.</translation>
    </message>
    <message>
        <source>Every font id from 00 to %1 is taken in FontBin/.</source>
        <translation>Every font id from 00 to %1 is taken in FontBin/.</translation>
    </message>
    <message>
        <source>%1 KB: more than the project's flash holds (%2 KB).</source>
        <translation>%1 KB: more than the project's flash holds (%2 KB).</translation>
    </message>
    <message>
        <source>FontBin/%1 (%2 KB)</source>
        <translation>FontBin/%1 (%2 KB)</translation>
    </message>
    <message>
        <source>Can't write %1</source>
        <translation>Can't write %1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Drawing the glyphs of %1</source>
        <translation>Drawing the glyphs of %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Can't write %1: %2</source>
        <translation>Can't write %1: %2</translation>
    </message>
    <message>
        <source>Made FontBin/%1</source>
        <translation>Made FontBin/%1</translation>
    </message>
    <message>
        <source>Font maker</source>
        <translation>Font maker</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Glyph size</source>
        <translation>Glyph size</translation>
    </message>
    <message>
        <source>Character set</source>
        <translation>Character set</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Make font</source>
        <translation>Make font</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
</TS>

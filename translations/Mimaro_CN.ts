<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>DialogReg</name>
    <message>
        <source>Emulation</source>
        <translation>仿真</translation>
    </message>
    <message>
        <source>Var Addr</source>
        <translation>变量地址</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>数据</translation>
    </message>
    <message>
        <source>Data Type</source>
        <translation>数据类型</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>读</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>写</translation>
    </message>
    <message>
        <source>goto page</source>
        <translation>跳转页面</translation>
    </message>
</context>
<context>
    <name>Dialogsettinginformation</name>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>General</source>
        <translation>常规</translation>
    </message>
    <message>
        <source>MCU Type</source>
        <translation>芯片型号</translation>
    </message>
    <message>
        <source>Flash Type</source>
        <translation>Flash 类型</translation>
    </message>
    <message>
        <source>Flash Size</source>
        <translation>Flash 容量</translation>
    </message>
    <message>
        <source>Rotate </source>
        <translation>旋转 </translation>
    </message>
    <message>
        <source>Num of Language</source>
        <translation>语言数量</translation>
    </message>
    <message>
        <source>Auto Dimming</source>
        <translation>自动调光</translation>
    </message>
    <message>
        <source>Normal(10~63)</source>
        <translation>正常亮度(10~63)</translation>
    </message>
    <message>
        <source>Hold time(S)</source>
        <translation>保持时间(秒)</translation>
    </message>
    <message>
        <source>Sleep(0~63)</source>
        <translation>休眠亮度(0~63)</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>RGB Format</source>
        <translation>RGB 格式</translation>
    </message>
    <message>
        <source>Startup Page</source>
        <translation>启动页面</translation>
    </message>
    <message>
        <source>Needle data type</source>
        <translation>指针数据格式</translation>
    </message>
    <message>
        <source>Gesture data</source>
        <translation>手势数据</translation>
    </message>
    <message>
        <source>Volume (0~16)</source>
        <translation>音量 (0~16)</translation>
    </message>
    <message>
        <source>Key with beep</source>
        <translation>按键蜂鸣</translation>
    </message>
    <message>
        <source>Initialize variable</source>
        <translation>初始化变量</translation>
    </message>
    <message>
        <source>With GBKCode</source>
        <translation>含 GBK 字库</translation>
    </message>
    <message>
        <source>aRGB Png</source>
        <translation>aRGB Png</translation>
    </message>
    <message>
        <source>Page Image Zip</source>
        <translation>页面图片压缩</translation>
    </message>
    <message>
        <source>Byte Swap</source>
        <translation>字节交换</translation>
    </message>
    <message>
        <source>Communication</source>
        <translation>通讯</translation>
    </message>
    <message>
        <source>Baudrate</source>
        <translation>波特率</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>校验</translation>
    </message>
    <message>
        <source>No reply</source>
        <translation>无应答</translation>
    </message>
    <message>
        <source>No CRC padding</source>
        <translation>无 CRC 校验</translation>
    </message>
    <message>
        <source>User defined CMD header</source>
        <translation>自定义帧头</translation>
    </message>
    <message>
        <source>Master mode</source>
        <translation>主机模式</translation>
    </message>
    <message>
        <source>Device Addr</source>
        <translation>设备地址</translation>
    </message>
    <message>
        <source>Device Num</source>
        <translation>设备数量</translation>
    </message>
    <message>
        <source>User Information</source>
        <translation>用户信息</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>用户 ID</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>TFT panel</source>
        <translation>TFT 屏参数</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>水平</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>垂直</translation>
    </message>
    <message>
        <source>Signal polarity</source>
        <translation>信号极性</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>像素</translation>
    </message>
    <message>
        <source>BPD</source>
        <translation>BPD</translation>
    </message>
    <message>
        <source>FPD</source>
        <translation>FPD</translation>
    </message>
    <message>
        <source>SPW</source>
        <translation>SPW</translation>
    </message>
    <message>
        <source>PCLK_Falling</source>
        <translation>PCLK_下降沿</translation>
    </message>
    <message>
        <source>BGR</source>
        <translation>BGR</translation>
    </message>
    <message>
        <source>HSYNC_High</source>
        <translation>HSYNC_高有效</translation>
    </message>
    <message>
        <source>VSYNC_High</source>
        <translation>VSYNC_高有效</translation>
    </message>
    <message>
        <source>DE_High</source>
        <translation>DE_高有效</translation>
    </message>
    <message>
        <source>  0 Degree</source>
        <translation>  0 度</translation>
    </message>
    <message>
        <source> 90 Degree</source>
        <translation> 90 度</translation>
    </message>
    <message>
        <source>180 Degree</source>
        <translation>180 度</translation>
    </message>
    <message>
        <source>270 Degree</source>
        <translation>270 度</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无校验</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>偶校验</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>奇校验</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Baudrate </source>
        <translation>波特率 </translation>
    </message>
    <message>
        <source>RGB Format </source>
        <translation>RGB 格式 </translation>
    </message>
    <message>
        <source>IC Type</source>
        <translation>芯片型号</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>用户 ID</translation>
    </message>
    <message>
        <source>User Version </source>
        <translation>用户版本 </translation>
    </message>
    <message>
        <source>Editor Version</source>
        <translation>编辑器版本</translation>
    </message>
    <message>
        <source>Device Address </source>
        <translation>设备地址 </translation>
    </message>
    <message>
        <source>LCD Resolution</source>
        <translation>屏幕分辨率</translation>
    </message>
    <message>
        <source>Flash Size</source>
        <translation>Flash 容量</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>文件大小</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>toolBar</source>
        <translation>工具栏</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>载入</translation>
    </message>
    <message>
        <source>载入
Load</source>
        <translation>载入
Load</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>项目信息
Information</source>
        <translation>项目信息
Information</translation>
    </message>
    <message>
        <source>ZoomIn</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>放大
ZoomIn</source>
        <translation>放大
ZoomIn</translation>
    </message>
    <message>
        <source>ZoomOut</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>缩小
ZoomOut</source>
        <translation>缩小
ZoomOut</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>原始大小</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>正在载入...</translation>
    </message>
    <message>
        <source>Read fail,please check the path!</source>
        <translation>读取失败，请检查路径！</translation>
    </message>
    <message>
        <source>Select Flash Code</source>
        <translation>选择 Flash 文件</translation>
    </message>
    <message>
        <source>Music: %1 bytes</source>
        <translation>音乐：%1 字节</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>No camera is detected.</source>
        <translation>未检测到摄像头。</translation>
    </message>
    <message>
        <source>The video decoder, LAV Filter, is not detected.&lt;br&gt;Install LAV Filter?</source>
        <translation>未检测到视频解码器 LAV Filter。&lt;br&gt;是否安装 LAV Filter？</translation>
    </message>
    <message>
        <source>Music: %1</source>
        <translation>音乐：%1</translation>
    </message>
    <message>
        <source>Not a valid flash image: </source>
        <translation>不是有效的 Flash 镜像：</translation>
    </message>
    <message>
        <source>Not a valid flash image</source>
        <translation>不是有效的 Flash 镜像</translation>
    </message>
    <message>
        <source>Read fail</source>
        <translation>读取失败</translation>
    </message>
    <message>
        <source>Image is cut short: %1 of %2 bytes</source>
        <translation>镜像不完整：%2 字节中只有 %1 字节</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>路径:</translation>
    </message>
    <message>
        <source>Path: </source>
        <translation>路径: </translation>
    </message>
    <message>
        <source>File size:</source>
        <translation>文件大小:</translation>
    </message>
    <message>
        <source>New image</source>
        <translation>新镜像</translation>
    </message>
    <message>
        <source>A new image was built:
%1

Load it? What was done in the running emulation is lost.</source>
        <translation>已生成新的镜像：
%1

现在载入吗？正在运行的仿真中所做的操作将丢失。</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
</context>
</TS>

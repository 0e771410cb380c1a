<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
    <context>
        <name>PictureControlWindows</name>
        <message>
            <source>Picture control</source>
            <translation>图像调整</translation>
        </message>
        <message>
            <source>Adjustment range</source>
            <translation>调整范围</translation>
        </message>
        <message>
            <source>Picture</source>
            <translation>图像</translation>
        </message>
        <message>
            <source>Brightness</source>
            <translation>亮度</translation>
        </message>
        <message>
            <source>Contrast</source>
            <translation>对比度</translation>
        </message>
        <message>
            <source>Satuation</source>
            <translation>饱和度</translation>
        </message>
        <message>
            <source>Shaprpness</source>
            <translation>清晰度</translation>
        </message>
        <message>
            <source>Tone</source>
            <translation>色调</translation>
        </message>
        <message>
            <source>Postion</source>
            <translation>位置</translation>
        </message>
        <message>
            <source>H Position</source>
            <translation>水平位置</translation>
        </message>
        <message>
            <source>V Position</source>
            <translation>垂直位置</translation>
        </message>
        <message>
            <source>Reproduction rate adjustmen</source>
            <translation>重显率调节</translation>
        </message>
        <message>
            <source>H Strat</source>
            <translation>水平起始位置</translation>
        </message>
        <message>
            <source>H Size</source>
            <translation>水平大小</translation>
        </message>
        <message>
            <source>V Start</source>
            <translation>垂直起始位置</translation>
        </message>
        <message>
            <source>V Size</source>
            <translation>垂直大小</translation>
        </message>
        <message>
            <source>Clock</source>
            <translation>时钟</translation>
        </message>
        <message>
            <source>Phase</source>
            <translation>相位</translation>
        </message>
        <message>
            <source>Bright color balance</source>
            <translation>色彩亮平衡</translation>
        </message>
        <message>
            <source>Dark color balance</source>
            <translation>色彩暗平衡</translation>
        </message>
        <message>
            <source>Red</source>
            <translation>红色</translation>
        </message>
        <message>
            <source>Green</source>
            <translation>绿色</translation>
        </message>
        <message>
            <source>Blue</source>
            <translation>蓝色</translation>
        </message>
        <message>
            <source>Auto Color</source>
            <translation>色彩自动调整</translation>
        </message>
        <message>
            <source>Auto Pos</source>
            <translation>位置自动调整</translation>
        </message>
        <message>
            <source>Color brightness adjustmen</source>
            <translation>色温亮阶调整</translation>
        </message>
        <message>
            <source>Yellow</source>
            <translation>黄色</translation>
        </message>
        <message>
            <source>Purple</source>
            <translation>紫色</translation>
        </message>
        <message>
            <source>Cyan</source>
            <translation>青色</translation>
        </message>
        <message>
            <source>Gray</source>
            <translation>灰色</translation>
        </message>
        <message>
            <source>Color darkness adjustmen</source>
            <translation>色温暗阶调整</translation>
        </message>
        <message>
            <source>&lt;!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0//EN" "http://www.w3.org/TR/REC-html40/strict.dtd"&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name="qrichtext" content="1" /&gt;&lt;style type="text/css"&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body style=" font-family:'SimSun'; font-size:9pt; font-weight:400; font-style:normal;"&gt;
&lt;p style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;In computers and displays, red, green, and blue are all used as the three primary colors, because the three colors can be combined appropriately to produce any other color, as shown in the upper right figure:&lt;/p&gt;
&lt;p style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;Example: when red and green are added at the same time, the corresponding image will turn yellow, on the contrary, yellow will decrease.&lt;/p&gt;
&lt;p style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;Example: when red and blue are added at the same time, the corresponding image will turn purple, on the contrary, purple will decrease.&lt;/p&gt;
&lt;p style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;Example: when green and blue are added at the same time, the corresponding image will turn green, on the contrary, the cyan color will decrease.	&lt;/p&gt;
&lt;p style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;Example: when three primary colors are added at the same time, the corresponding image will become bright, on the contrary, dark.&lt;/p&gt;
&lt;p style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;"&gt;Note: if you want to adjust the consistency under white, please select the relevant button under color temperature brightness adjustment to adjust.If you want to adjust the consistency under black, please select the relevant button adjustment under color temperature dark step adjustment.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
            <translation>在计算机和显示器中，都是用红、绿、蓝作为三种基色，因为这三种颜色，经过适当的组合，可以产生其他任何颜色，如右上图所示：
例：同时增加红色和绿色，相应的图像会变黄，相反，黄色减少
例：同时增加红色和蓝色，相应的图像会变紫，相反，紫色减少
例：同时增加绿色和蓝色，相应的图像会变青，相反，青色减少
例：三基色同时增加，相应的图像会变亮，相反，变暗
注：如果调节白底下的一致性，请选择色温亮阶调整下的相关按钮调节,如果调节黑底下的一致性，请选择色温暗阶调整下的相关按钮调节</translation>
        </message>
        <message>
            <source>Color temperature adjustment</source>
            <translation>色温调整</translation>
        </message>
        <message>
            <source>Note: refer to color temperature adjustment instructions</source>
            <translation>注：参照色温调整下的说明，在色温调整下微调</translation>
        </message>
        <message>
            <source>Adjustment</source>
            <translation>调整</translation>
        </message>
        <message>
            <source>Color adjustment</source>
            <translation>色彩调整</translation>
        </message>
        <message>
            <source>Back Light</source>
            <translation>背光亮度调整</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>系统复位</translation>
        </message>
        <message>
            <source>Save</source>
            <translation>保存调整</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>关闭</translation>
        </message>
    </context>
    <context>
        <name>AlienAdjustWindows</name>
        <message>
            <source>Special regulation</source>
            <translation>异形调节</translation>
        </message>
        <message>
            <source>Note:The horizontal direction is regarded as long and the vertical direction as wide ( format: long * wide )</source>
            <translation>注：水平方向视为长，垂直方向视为宽（格式：长 * 宽）</translation>
        </message>
        <message>
            <source>Screen resolution</source>
            <translation>屏幕分辨率</translation>
        </message>
        <message>
            <source>Total Lenght</source>
            <translation>总长度</translation>
        </message>
        <message>
            <source>Single Lenght</source>
            <translation>单屏长度</translation>
        </message>
        <message>
            <source>Span Length</source>
            <translation>间距长度</translation>
        </message>
        <message>
            <source>Horizontal start</source>
            <translation>水平起始调节</translation>
        </message>
        <message>
            <source>Apply</source>
            <translation>应用</translation>
        </message>
        <message>
            <source>Horizontal size</source>
            <translation>水平SIZE调节</translation>
        </message>
        <message>
            <source>Vertical start</source>
            <translation>垂直起始调节</translation>
        </message>
        <message>
            <source>Vertical size</source>
            <translation>垂直SIZE调节</translation>
        </message>
        <message>
            <source>Starting adjustment</source>
            <translation>启动调节</translation>
        </message>
    </context>
    <context>
        <name>EdgeMeltingWindows</name>
        <message>
            <source>Border effect</source>
            <translation>边缘融合</translation>
        </message>
        <message>
            <source>Use fusion effect</source>
            <translation>使用融合效果</translation>
        </message>
        <message>
            <source>Fusion regulation</source>
            <translation>融合调节</translation>
        </message>
        <message>
            <source>Horizontal</source>
            <translation>水平调节</translation>
        </message>
        <message>
            <source>Vertical</source>
            <translation>垂直调节</translation>
        </message>
        <message>
            <source>Apply</source>
            <translation>应用</translation>
        </message>
    </context>
</TS>

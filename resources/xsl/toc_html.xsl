<?xml version="1.0" encoding="UTF-8"?>
<!-- The procedure reference manual: the table of contents is the main
     result; the index by name and one page per chapter are written beside
     it into the output directory. -->
<xsl:stylesheet version="1.1" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>

  <xsl:variable name="doc" select="/toc/document"/>
  <xsl:variable name="de" select="$doc/@language = 'de'"/>
  <xsl:variable name="prefix">
    <xsl:choose>
      <xsl:when test="$doc/@proc = 'yes'">proc_</xsl:when>
      <xsl:otherwise>op_</xsl:otherwise>
    </xsl:choose>
  </xsl:variable>
  <xsl:variable name="dir" select="concat($doc/@output_path, '/')"/>

  <xsl:template name="head">
    <xsl:param name="heading"/>
    <head>
      <meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
      <title>
        <xsl:value-of select="$doc/@title"/>
        <xsl:text> - Version </xsl:text>
        <xsl:value-of select="$doc/@version"/>
        <xsl:text> - </xsl:text>
        <xsl:value-of select="$heading"/>
      </title>
      <style type="text/css">
        body { font-family: sans-serif; margin: 1em 2em; }
        .banner { color: #606060; font-size: smaller; }
        .path { color: #808080; font-style: italic; }
        td { vertical-align: top; padding-right: 1em; }
      </style>
    </head>
  </xsl:template>

  <xsl:template name="banner">
    <div class="banner">
      <xsl:value-of select="$doc/@title"/>
      <xsl:text> - Version </xsl:text>
      <xsl:value-of select="$doc/@version"/>
      <xsl:text> - </xsl:text>
      <a href="{$prefix}index.html">
        <xsl:choose>
          <xsl:when test="$de">Inhalt</xsl:when>
          <xsl:otherwise>Contents</xsl:otherwise>
        </xsl:choose>
      </a>
      <xsl:text> | </xsl:text>
      <a href="{$prefix}index_by_name.html">
        <xsl:choose>
          <xsl:when test="$de">Index</xsl:when>
          <xsl:otherwise>Index</xsl:otherwise>
        </xsl:choose>
      </a>
    </div>
  </xsl:template>

  <xsl:template name="page-name">
    <xsl:value-of select="$prefix"/>
    <xsl:text>toc_</xsl:text>
    <xsl:for-each select="ancestor-or-self::chapter">
      <xsl:if test="position() &gt; 1"><xsl:text>_</xsl:text></xsl:if>
      <xsl:value-of select="@id"/>
    </xsl:for-each>
    <xsl:text>.html</xsl:text>
  </xsl:template>

  <xsl:template match="/toc">
    <html>
      <xsl:call-template name="head">
        <xsl:with-param name="heading" select="@header"/>
      </xsl:call-template>
      <body>
        <xsl:call-template name="banner"/>
        <h1><xsl:value-of select="@header"/></h1>
        <ul>
          <xsl:apply-templates select="chapter" mode="list"/>
        </ul>
      </body>
    </html>
    <xsl:call-template name="index-page"/>
    <xsl:apply-templates select="//chapter" mode="page"/>
  </xsl:template>

  <xsl:template match="chapter" mode="list">
    <li>
      <a>
        <xsl:attribute name="href"><xsl:call-template name="page-name"/></xsl:attribute>
        <xsl:value-of select="@name"/>
      </a>
      <xsl:if test="chapter">
        <ul><xsl:apply-templates select="chapter" mode="list"/></ul>
      </xsl:if>
    </li>
  </xsl:template>

  <xsl:template match="operator">
    <tr>
      <td><a href="{@id}.html?procpath={@path}"><xsl:value-of select="@name"/></a></td>
      <td>
        <xsl:value-of select="summary"/>
        <br/>
        <span class="path"><xsl:value-of select="@path"/></span>
      </td>
    </tr>
  </xsl:template>

  <xsl:template name="index-page">
    <xsl:variable name="heading">
      <xsl:choose>
        <xsl:when test="$de">Prozeduren nach Namen</xsl:when>
        <xsl:otherwise>Procedures by Name</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:document href="{$dir}{$prefix}index_by_name.html" method="html"
                  encoding="UTF-8" indent="yes">
      <html>
        <xsl:call-template name="head">
          <xsl:with-param name="heading" select="$heading"/>
        </xsl:call-template>
        <body>
          <xsl:call-template name="banner"/>
          <h1><xsl:value-of select="$heading"/></h1>
          <table>
            <xsl:apply-templates select="//operator">
              <xsl:sort select="@id" data-type="text"/>
            </xsl:apply-templates>
          </table>
        </body>
      </html>
    </xsl:document>
  </xsl:template>

  <xsl:template match="chapter" mode="page">
    <xsl:variable name="file"><xsl:call-template name="page-name"/></xsl:variable>
    <xsl:document href="{$dir}{$file}" method="html" encoding="UTF-8" indent="yes">
      <html>
        <xsl:call-template name="head">
          <xsl:with-param name="heading" select="@name"/>
        </xsl:call-template>
        <body>
          <xsl:call-template name="banner"/>
          <h1>
            <xsl:for-each select="ancestor-or-self::chapter">
              <xsl:if test="position() &gt; 1"><xsl:text> / </xsl:text></xsl:if>
              <xsl:value-of select="@name"/>
            </xsl:for-each>
          </h1>
          <xsl:if test="chapter">
            <ul><xsl:apply-templates select="chapter" mode="list"/></ul>
          </xsl:if>
          <table>
            <xsl:apply-templates select="operator">
              <xsl:sort select="@id" data-type="text"/>
            </xsl:apply-templates>
          </table>
        </body>
      </html>
    </xsl:document>
  </xsl:template>
</xsl:stylesheet>

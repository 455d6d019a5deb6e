<?xml version="1.0" encoding="UTF-8"?>
<!-- The reference page of one procedure, from its operator-reference XML. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes"
              doctype-public="-//W3C//DTD HTML 4.01//EN"/>

  <xsl:variable name="de" select="/operator/document/@language = 'de'"/>
  <xsl:variable name="name" select="/operator/signatures/signature/@name"/>

  <xsl:template name="text">
    <xsl:param name="en"/>
    <xsl:param name="ger"/>
    <xsl:choose>
      <xsl:when test="$de"><xsl:value-of select="$ger"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$en"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="/operator">
    <html>
      <head>
        <meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
        <title>
          <xsl:value-of select="$name"/>
          <xsl:text> [</xsl:text>
          <xsl:value-of select="document/@title"/>
          <xsl:text>, Version </xsl:text>
          <xsl:value-of select="document/@version"/>
          <xsl:text>]</xsl:text>
        </title>
        <style type="text/css">
          body { font-family: sans-serif; margin: 1em 2em; }
          .banner { color: #606060; font-size: smaller; }
          .chapters { color: #606060; }
          .signature { font-family: monospace; background: #F0F0F0; padding: 0.5em; }
          .param { margin-top: 1em; }
          .semtype { color: #404080; }
          .path { color: #808080; font-style: italic; }
        </style>
      </head>
      <body>
        <div class="banner">
          <xsl:value-of select="document/@title"/>
          <xsl:text> - Version </xsl:text>
          <xsl:value-of select="document/@version"/>
        </div>
        <div class="chapters">
          <xsl:for-each select="chapter">
            <xsl:if test="position() &gt; 1"><xsl:text> / </xsl:text></xsl:if>
            <xsl:value-of select="@name"/>
          </xsl:for-each>
        </div>
        <h1 id="{$name}"><xsl:value-of select="$name"/></h1>
        <xsl:apply-templates select="document" mode="kind"/>
        <p class="summary"><xsl:value-of select="summary"/></p>
        <xsl:apply-templates select="signatures"/>
        <xsl:apply-templates select="description | attention | result | warning
                                     | complexity | references | example"/>
        <xsl:apply-templates select="parameters"/>
        <xsl:apply-templates select="alternatives | see | predecessors
                                     | successors | keywords"/>
        <xsl:if test="path">
          <p class="path"><xsl:value-of select="path"/></p>
        </xsl:if>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="document" mode="kind">
    <xsl:if test="@proc_access">
      <p class="kind">
        <xsl:choose>
          <xsl:when test="@proc_access = 'local'">
            <xsl:call-template name="text">
              <xsl:with-param name="en">Local procedure</xsl:with-param>
              <xsl:with-param name="ger">Lokale Prozedur</xsl:with-param>
            </xsl:call-template>
          </xsl:when>
          <xsl:otherwise>
            <xsl:call-template name="text">
              <xsl:with-param name="en">Global procedure</xsl:with-param>
              <xsl:with-param name="ger">Globale Prozedur</xsl:with-param>
            </xsl:call-template>
          </xsl:otherwise>
        </xsl:choose>
        <xsl:if test="@proc_protection = 'protected'">
          <xsl:call-template name="text">
            <xsl:with-param name="en"> (protected)</xsl:with-param>
            <xsl:with-param name="ger"> (geschützt)</xsl:with-param>
          </xsl:call-template>
        </xsl:if>
      </p>
    </xsl:if>
  </xsl:template>

  <xsl:template match="signatures">
    <h2><xsl:value-of select="@title"/></h2>
    <xsl:for-each select="signature">
      <p class="signature">
        <b><xsl:value-of select="@name"/></b>
        <xsl:text>( </xsl:text>
        <xsl:call-template name="group">
          <xsl:with-param name="items" select="parameters/parameter[@type = 'iconic' and @mode = 'input']"/>
        </xsl:call-template>
        <xsl:text> : </xsl:text>
        <xsl:call-template name="group">
          <xsl:with-param name="items" select="parameters/parameter[@type = 'iconic' and @mode = 'output']"/>
        </xsl:call-template>
        <xsl:text> : </xsl:text>
        <xsl:call-template name="group">
          <xsl:with-param name="items" select="parameters/parameter[@type = 'control' and @mode = 'input']"/>
        </xsl:call-template>
        <xsl:text> : </xsl:text>
        <xsl:call-template name="group">
          <xsl:with-param name="items" select="parameters/parameter[@type = 'control' and @mode = 'output']"/>
        </xsl:call-template>
        <xsl:text> )</xsl:text>
      </p>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="group">
    <xsl:param name="items"/>
    <xsl:for-each select="$items">
      <xsl:if test="position() &gt; 1"><xsl:text>, </xsl:text></xsl:if>
      <a href="#{@id}"><xsl:value-of select="@name"/></a>
    </xsl:for-each>
  </xsl:template>

  <!-- Procedure-level texts: a heading from the title, then the text. -->
  <xsl:template match="description | attention | result | warning | complexity
                       | references | example">
    <xsl:if test="@title"><h2><xsl:value-of select="@title"/></h2></xsl:if>
    <xsl:apply-templates select="html-content"/>
    <xsl:if test="self::example">
      <pre class="example"><xsl:value-of select="text()"/></pre>
    </xsl:if>
  </xsl:template>

  <xsl:template match="html-content">
    <xsl:value-of select="." disable-output-escaping="yes"/>
  </xsl:template>

  <xsl:template match="alternatives | see | predecessors | successors">
    <h2><xsl:value-of select="@title"/></h2>
    <p>
      <xsl:for-each select="opref">
        <xsl:if test="position() &gt; 1"><xsl:text>, </xsl:text></xsl:if>
        <a href="{@id}.html"><xsl:value-of select="."/></a>
      </xsl:for-each>
    </p>
  </xsl:template>

  <xsl:template match="keywords">
    <h2><xsl:value-of select="@title"/></h2>
    <p>
      <xsl:for-each select="keyword">
        <xsl:if test="position() &gt; 1"><xsl:text>, </xsl:text></xsl:if>
        <xsl:value-of select="@id"/>
      </xsl:for-each>
    </p>
  </xsl:template>

  <xsl:template match="/operator/parameters">
    <h2><xsl:value-of select="@title"/></h2>
    <xsl:apply-templates select="parameter"/>
  </xsl:template>

  <xsl:template match="/operator/parameters/parameter">
    <div class="param" id="{@id}">
      <b><xsl:value-of select="@name"/></b>
      <xsl:text> (</xsl:text>
      <xsl:value-of select="@mode"/>
      <xsl:text>) </xsl:text>
      <span class="semtype"><xsl:value-of select="@semtype"/></span>
      <xsl:for-each select="subtype">
        <xsl:text> </xsl:text><code><xsl:value-of select="@name"/></code>
      </xsl:for-each>
      <xsl:if test="summary">
        <p><xsl:value-of select="summary"/></p>
      </xsl:if>
      <xsl:apply-templates select="*[html-content]"/>
      <xsl:if test="default">
        <p>
          <xsl:value-of select="default/@title"/>
          <xsl:text>: </xsl:text>
          <code><xsl:value-of select="default"/></code>
        </p>
      </xsl:if>
      <xsl:for-each select="value_suggestions | value_list">
        <p>
          <xsl:value-of select="@title"/>
          <xsl:text>: </xsl:text>
          <xsl:for-each select="value">
            <xsl:if test="position() &gt; 1"><xsl:text>, </xsl:text></xsl:if>
            <code><xsl:value-of select="."/></code>
          </xsl:for-each>
        </p>
      </xsl:for-each>
      <xsl:for-each select="value_range">
        <p>
          <xsl:value-of select="@title"/>
          <xsl:text>: </xsl:text>
          <xsl:value-of select="min"/>
          <xsl:text> .. </xsl:text>
          <xsl:value-of select="max"/>
        </p>
      </xsl:for-each>
      <xsl:if test="fileext">
        <p>
          <xsl:for-each select="fileext">
            <xsl:if test="position() &gt; 1"><xsl:text>, </xsl:text></xsl:if>
            <code><xsl:value-of select="@ext"/></code>
          </xsl:for-each>
        </p>
      </xsl:if>
    </div>
  </xsl:template>

  <xsl:template match="parameter/*[html-content]">
    <xsl:apply-templates select="html-content"/>
  </xsl:template>
</xsl:stylesheet>
